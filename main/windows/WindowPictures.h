#pragma once
// The pictures of the program's windows, painted at start-up in one style: the main window's face
// (title bar, toolbar, banner area, left column, right panel with its tabs), its overlay panels'
// pictures, the decorative scene, the banners and the small animation frames; the maker's logo of
// the start and closing windows; the about window's face.
#include "platform/Picture.h"

namespace sarvinel {

platform::Picture PaintMainBackground();
// pic3: the options page, its second tab selected.
platform::Picture PaintOptionsPage();
// pic2 and pic4: the collapsed panel header with its expand arrow.
platform::Picture PaintCollapsedStrip();
// pic1: the rest of the collapsed panel, under the strip, framed as the panel is.
platform::Picture PaintCollapsedPage();
// Image1 on pic1: a scene with the program's name.
platform::Picture PaintScene();
// ban1 (0) and ban2 (1).
platform::Picture PaintBanner(int index);
// picAnim(0) to picAnim(2).
platform::Picture PaintActivityFrame(int index);
// wait1 to wait4 (0 to 3); picIcon shows the third.
platform::Picture PaintWaitFrame(int index);

// The symbols of the edit and folder buttons, `size` pixels square on the button's face, for a
// system whose symbol font lacks them: a page of text ("3" in Wingdings) and an open folder
// ("1").
platform::Picture PaintPageSymbol(int size);
platform::Picture PaintFolderSymbol(int size);

// Image1 of the start and closing windows: the maker's logo, white where the status line and
// the bar lie over it.
platform::Picture PaintMakerLogo();
// The about window's background: its title bar "O Nama" and the button under "Zatvori".
platform::Picture PaintAboutBackground();

}  // namespace sarvinel
