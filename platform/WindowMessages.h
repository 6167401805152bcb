#pragma once
// The private messages of the platform's windows, listed in one place so that no two share a
// number. They start at WM_APP, which the system leaves to programs (WM_USER belongs to the
// window classes). A program lists its own messages from kFirstProgramMessage on.
#include <windows.h>

namespace platform {

// To a text box: take the focus back (its Validate cancelled the move).
inline constexpr UINT kRestoreFocusMessage = WM_APP + 1;
// To a stream socket: a name lookup has ended; wParam is the attempt it was made for.
inline constexpr UINT kSocketResolvedMessage = WM_APP + 2;
// To the download service: its workers have queued notifications.
inline constexpr UINT kDownloadNotificationsMessage = WM_APP + 3;
// To a media player: the play state changed; wParam is the file's generation, lParam the state.
inline constexpr UINT kPlayStateMessage = WM_APP + 4;
// To a stream socket: its connection has ended; wParam is the attempt it belongs to.
inline constexpr UINT kSocketEndedMessage = WM_APP + 5;
// To a stream socket: the network's notices, one message of this range per connection attempt
// in turn, so that a late notice of a closed socket never reaches the next one.
inline constexpr UINT kSocketMessageFirst = WM_APP + 0x100;
inline constexpr UINT kSocketMessageCount = 64;

inline constexpr UINT kFirstProgramMessage = kSocketMessageFirst + kSocketMessageCount;

}  // namespace platform
