// A second door to a LocalPlas that changes one byte of every server list it hands out, as a meddler on the way would.
#pragma once

#include <memory>
#include <string>
#include <thread>

#include "Tools/LocalPlas/Service/Service.h"

namespace httplib {
class Server;
}

namespace test {

class TamperingFront {
public:
    explicit TamperingFront(brn::localplas::Service& service);
    ~TamperingFront();

    std::string url() const { return url_; }

private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    std::string url_;
};

}  // namespace test
