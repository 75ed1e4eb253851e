// The dialog that asks for a locked room's password: chosen from inside the lobby's window, drawn after it.
#include <imgui_internal.h>

#include "Common/Protocol/LobbyMessages.h"
#include "Game/Screens/Lobby/Lobby.h"
#include "Game/Screens/Lobby/MakeRoom.h"
#include "Tests/Game/Screens/ScreenWindow.h"

namespace brn {
namespace {

using RoomPassword = ScreenWindow;

size_t open_popups() {
    return static_cast<size_t>(ImGui::GetCurrentContext()->OpenPopupStack.Size);
}

// Once open, the modal is the UI library's to close; a dialog whose modal was closed closes too and stays closed.
TEST_F(RoomPassword, ALockedRoomAsksOnceAndAClosedModalClosesTheDialog) {
    const proto::RoomSummary locked = {.number = 12, .locked = true};
    const auto lobby_frame = [&](bool choose, bool close_popups) {
        frame([&] {
            ui::kit::begin_screen("##page_lobby");
            if (choose) join_listed_room(state, session, locked);
            ui::kit::end_screen();
            if (close_popups) ImGui::ClosePopupToLevel(0, true);
            if (state.lobby.room_password_open) room_password_dialog(context);
        });
    };
    lobby_frame(true, false);
    lobby_frame(false, false);
    EXPECT_TRUE(state.lobby.room_password_open);
    EXPECT_EQ(state.lobby.password_room, 12);
    EXPECT_EQ(open_popups(), 1u);

    lobby_frame(false, true);
    lobby_frame(false, false);
    EXPECT_FALSE(state.lobby.room_password_open);
    EXPECT_EQ(open_popups(), 0u);

    lobby_frame(true, false);
    EXPECT_TRUE(state.lobby.room_password_open);
    EXPECT_EQ(open_popups(), 1u);
}

}  // namespace
}  // namespace brn
