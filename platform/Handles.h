#pragma once
// The owners of the system's handles, all in one place: every handle the programs open has
// exactly one owner, which gives it back when it goes, also on early returns. Owners move but
// never copy. release() hands a handle over to whoever takes it from then on (a region to
// SetWindowRgn, a bitmap to a Picture), or lets go of one that went by itself (a window
// destroyed with its parent).
#include <windows.h>

#include <utility>

namespace platform {

// The common part of the owners: `Traits` names the handle type, tells a real handle from the
// values that mean "none", and gives a handle back.
template <typename Traits>
class UniqueHandle {
 public:
  using Handle = typename Traits::Handle;

  UniqueHandle() = default;
  // Takes `handle` over; a value that means "none" is held as empty.
  explicit UniqueHandle(Handle handle) : handle_(Traits::IsValid(handle) ? handle : Handle{}) {}
  ~UniqueHandle() { Close(); }
  UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.release()) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    if (this != &other) {
      Close();
      handle_ = other.release();
    }
    return *this;
  }
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;

  explicit operator bool() const { return handle_ != Handle{}; }
  Handle get() const { return handle_; }
  // Gives the handle back to the system now; the owner is empty afterwards. While it is given
  // back the owner still holds it: a window's last messages come inside DestroyWindow, and
  // their handlers still ask for the window.
  void Close() {
    if (handle_ == Handle{}) return;
    Traits::Close(handle_);
    handle_ = Handle{};
  }
  // Hands the handle over without giving it back; the caller owns it from now on.
  [[nodiscard]] Handle release() { return std::exchange(handle_, Handle{}); }

 private:
  Handle handle_{};
};

// Traits of a handle that is null when there is none and goes back through `Free`.
template <typename H, auto Free>
struct ClosedBy {
  using Handle = H;
  static bool IsValid(H handle) { return handle != H{}; }
  static void Close(H handle) { Free(handle); }
};

// Kernel objects: files, events, threads, processes, mutexes. Some calls report failure with
// null and others with INVALID_HANDLE_VALUE; both are held as empty.
struct KernelHandleTraits {
  using Handle = HANDLE;
  static bool IsValid(HANDLE handle) { return handle && handle != INVALID_HANDLE_VALUE; }
  static void Close(HANDLE handle) { CloseHandle(handle); }
};
using OwnedHandle = UniqueHandle<KernelHandleTraits>;

// GDI objects. Delete one only when no device context holds it selected: declare its
// Selection after the owner, so the selection is undone first.
template <typename H>
using OwnedGdiObject = UniqueHandle<ClosedBy<H, &DeleteObject>>;
using OwnedFont = OwnedGdiObject<HFONT>;
using OwnedBrush = OwnedGdiObject<HBRUSH>;
using OwnedPen = OwnedGdiObject<HPEN>;
using OwnedBitmap = OwnedGdiObject<HBITMAP>;
// A region is ours until SetWindowRgn accepts it; then release() it, the window owns it.
using OwnedRegion = OwnedGdiObject<HRGN>;

// A memory device context (CreateCompatibleDC).
using OwnedDC = UniqueHandle<ClosedBy<HDC, &DeleteDC>>;
using OwnedHook = UniqueHandle<ClosedBy<HHOOK, &UnhookWindowsHookEx>>;
using OwnedMenu = UniqueHandle<ClosedBy<HMENU, &DestroyMenu>>;
// An icon the program made or loaded at a size of its own (not a shared system icon).
using OwnedIcon = UniqueHandle<ClosedBy<HICON, &DestroyIcon>>;
using OwnedRegistryKey = UniqueHandle<ClosedBy<HKEY, &RegCloseKey>>;
// A window the program made, destroyed when its owner goes. A window that goes another way (with
// its parent or owner) is let go of at its WM_NCDESTROY.
using OwnedWindow = UniqueHandle<ClosedBy<HWND, &DestroyWindow>>;

// The device context of a window's client area (of the screen for a null window) while it
// lives.
class WindowDC {
 public:
  explicit WindowDC(HWND window) : window_(window), dc_(GetDC(window)) {}
  ~WindowDC() {
    if (dc_) ReleaseDC(window_, dc_);
  }
  WindowDC(const WindowDC&) = delete;
  WindowDC& operator=(const WindowDC&) = delete;
  HDC get() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

// BeginPaint and EndPaint of one WM_PAINT.
class PaintDC {
 public:
  explicit PaintDC(HWND window) : window_(window), dc_(BeginPaint(window, &paint_)) {}
  ~PaintDC() { EndPaint(window_, &paint_); }
  PaintDC(const PaintDC&) = delete;
  PaintDC& operator=(const PaintDC&) = delete;
  HDC get() const { return dc_; }

 private:
  HWND window_;
  PAINTSTRUCT paint_{};
  HDC dc_;
};

// Keeps `object` selected into `dc` and puts back what was selected before when it goes (or
// at Undo). A null object or device context selects nothing.
class Selection {
 public:
  Selection(HDC dc, HGDIOBJ object)
      : dc_(dc), previous_(dc && object ? SelectObject(dc, object) : nullptr) {}
  ~Selection() { Undo(); }
  Selection(Selection&& other) noexcept
      : dc_(other.dc_), previous_(std::exchange(other.previous_, nullptr)) {}
  Selection& operator=(Selection&&) = delete;
  Selection(const Selection&) = delete;
  Selection& operator=(const Selection&) = delete;

  void Undo() {
    if (previous_) SelectObject(dc_, std::exchange(previous_, nullptr));
  }
  // What the selection displaced, and puts back; null once undone or when nothing was selected.
  HGDIOBJ previous() const { return previous_; }

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

// A timer of a window (WM_TIMER with its id) or of the thread (its procedure called from the
// message loop), killed when its owner goes.
class OwnedTimer {
 public:
  OwnedTimer() = default;
  // The system picks the id of a thread timer; empty when it refused.
  static OwnedTimer ForThread(UINT milliseconds, TIMERPROC procedure) {
    return OwnedTimer(nullptr, SetTimer(nullptr, 0, milliseconds, procedure));
  }
  // Setting a window's timer again under the same id restarts its countdown.
  static OwnedTimer ForWindow(HWND window, UINT_PTR id, UINT milliseconds) {
    return OwnedTimer(window, SetTimer(window, id, milliseconds, nullptr) ? id : 0);
  }
  ~OwnedTimer() { Kill(); }
  OwnedTimer(OwnedTimer&& other) noexcept
      : window_(other.window_), id_(std::exchange(other.id_, 0)) {}
  OwnedTimer& operator=(OwnedTimer&& other) noexcept {
    if (this != &other) {
      // The same timer set again is one timer: it stays.
      if (window_ != other.window_ || id_ != other.id_) Kill();
      window_ = other.window_;
      id_ = std::exchange(other.id_, 0);
    }
    return *this;
  }
  OwnedTimer(const OwnedTimer&) = delete;
  OwnedTimer& operator=(const OwnedTimer&) = delete;

  explicit operator bool() const { return id_ != 0; }
  UINT_PTR id() const { return id_; }
  void Kill() {
    if (id_) KillTimer(window_, std::exchange(id_, 0));
  }

 private:
  OwnedTimer(HWND window, UINT_PTR id) : window_(window), id_(id) {}
  HWND window_ = nullptr;
  UINT_PTR id_ = 0;
};

// A solid brush kept next to the colour it was made from, made anew only when another colour
// is asked for.
class ColorBrush {
 public:
  // The brush of `color`; null when the system cannot make one.
  HBRUSH Get(COLORREF color) {
    if (!brush_ || color != color_) {
      brush_ = OwnedBrush(CreateSolidBrush(color));
      color_ = color;
    }
    return brush_.get();
  }

 private:
  OwnedBrush brush_;
  COLORREF color_ = 0;
};

}  // namespace platform
