// The servers screen, where a run begins, and the dialogs of signing in and joining.
#pragma once

namespace brn {

struct ScreenContext;

void servers_screen(ScreenContext& context);

// The join button, Enter and a double click.
void join_selected_server(ScreenContext& context);

void sign_in_dialog(ScreenContext& context);
void change_password_dialog(ScreenContext& context);

void server_password_dialog(ScreenContext& context);
void joining_dialog(ScreenContext& context);
// Over any screen, while the Session offers a move to another server.
void switch_server_dialog(ScreenContext& context);

// Sets the sign-in dialog's flag, and opens its modal.
void open_sign_in(ScreenContext& context);

}  // namespace brn
