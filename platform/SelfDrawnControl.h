#pragma once
// The base of the controls that draw themselves completely. Such a control draws into a picture
// of its own, its surface, which keeps the last picture drawn on it; the window shows that
// picture whenever it is painted, in one copy, so it never flickers and never has to be asked
// to draw again. The control draws when its state changes and then asks for a refresh.
//
// Its host (the form or container it is placed on) keeps the control's stored property set in
// the host's design data. On creation the control reads that set, or, when it is placed anew
// without one, takes the defaults of a new control; saving the host's design data asks the
// control to write the set again. Each property change is told to the host by name.
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Canvas.h"
#include "platform/Control.h"
#include "platform/PropertySet.h"

namespace platform {

// A self-drawn control's entry in its host's design data.
struct SelfDrawnDesign {
  const char* className;  // the class the design data name the control by
  const char* name;       // the name the host knows the control by, its display name
  Place place;            // twips, inside the host
  PropertySet stored;     // the control's stored property set
};

class SelfDrawnControl : public Control {
 public:
  // Makes the control from its entry in the host's design data: its window, its surface, then
  // its properties from the stored set. False when the entry names another class or the window
  // cannot be made.
  [[nodiscard]] bool Create(Container& host, const SelfDrawnDesign& design);
  // Places a new control on the host, with the defaults of a new control.
  [[nodiscard]] bool CreateNew(Container& host, const platform::Place& place,
                               std::string displayName);

  // The stored property set as the control writes it when its host saves its design data.
  PropertySet SaveProperties() const;

  // The name the host knows the control by.
  const std::string& DisplayName() const { return displayName_; }
  // The host's font, which a new control's fonts start with; the default font before Create.
  const platform::Font& AmbientFont() const;

  // The inner size in pixels.
  int ScaleWidth() const;
  int ScaleHeight() const;

  // The surface: a memory device context with the control's picture. Null while the control
  // has no area. It is made at the control's size, made anew at exactly the new size whenever
  // the control grows wider or taller than it, keeping its picture, and kept when the control
  // shrinks.
  HDC SurfaceDC() const;
  int SurfaceWidth() const;
  int SurfaceHeight() const;

  // The host hears which property changed, so that it knows its design data must be saved.
  std::function<void(std::string_view name)> PropertyChanged;

 protected:
  // `className` is the window class of this kind of control, by which design data name it; it
  // must live as long as the program (a literal).
  explicit SelfDrawnControl(const char* className);

  // The handlers of the control's life, called by this base.
  virtual void UserControl_InitProperties() = 0;
  virtual void UserControl_ReadProperties(const PropertySet& stored) = 0;
  virtual void UserControl_WriteProperties(PropertySet& stored) const = 0;
  // The control's size changed (the surface already covers it).
  virtual void UserControl_Resize() {}

  // Tells the host that the named property changed.
  void NotifyPropertyChanged(std::string_view name);
  // Fills the whole surface with the control's back colour.
  void ClearSurface();
  // Shows the surface's picture on the window now (later, when the window is hidden).
  void Refresh();

  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnCreated() override;

 private:
  bool CreateWindowOn(Container& host, const platform::Place& place);
  void EnsureSurface(int width, int height);
  void Paint(HDC dc) const;

  const char* className_;
  std::string displayName_;
  const Container* host_ = nullptr;
  std::unique_ptr<Canvas> surface_;
};

}  // namespace platform
