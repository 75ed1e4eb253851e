// What the sign-in and join dialogs decide, apart from their drawing.
#pragma once

#include <cstdint>
#include <string>

#include "Game/Session/Join.h"

namespace brn {

struct SignInForm;

// A name of three or more, and a password: in a new account one of eight or more, typed twice alike.
bool sign_in_form_valid(const SignInForm& form);
// What a new account's passwords still lack; null when nothing is to be said.
const char* sign_in_form_advice(const SignInForm& form);

const char* join_phase_line(JoinPhase phase);
std::string pack_question(uint64_t bytes, size_t packs);
// The manifest's packs that the cache lacks; those it holds are not asked about.
size_t packs_to_fetch(const PackDownload& download);
// Full for a download of nothing.
float download_fraction(uint64_t done, uint64_t total);

}  // namespace brn
