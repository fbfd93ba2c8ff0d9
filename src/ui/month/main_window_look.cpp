/*
 * Picks the main window's background and the transparency of its tool and status bars from the
 * context's user settings and calendar preferences. It also raises the warnings shown when a
 * background picture cannot be previewed. ChooseMainBackground steps from the system colour, to
 * the calendar's body colour, to a tiled picture.
 */
#include "ui/month/main_window_look.h"

#include "core/host.h"
#include "core/paths.h"
#include "core/text.h"
#include "project/context.h"

namespace qc {
namespace {

constexpr const char* kBackgroundTitle = "Background Image";

}  // namespace

MainBackground ChooseMainBackground(const Context& context) {
  MainBackground background;
  // With tiling off, the default ButtonFace result is returned unchanged.
  if (!context.UserSettings.TileMainForm) return background;
  const std::string& path = context.CalendarPreferences.MainBackgroundPicture;
  // An empty path, or one that CheckPath(false, ...) rejects, falls back to the calendar's body
  // colour rather than the system colour.
  if (path.empty() || !CheckPath(false, path)) {
    background.kind = MainBackground::Kind::Color;
    background.color = context.CalendarPreferences.BodyBackgroundColor;
    return background;
  }
  background.kind = MainBackground::Kind::Picture;
  background.path = path;
  // The extension is lowercased before the comparison, so "Photo.GIF" counts as a GIF as well.
  background.gif = ToLower(GetFileExtension(GetFileNamePart(path))) == "gif";
  return background;
}

void WarnGifBackground(Context& context, const std::string& path) {
  context.host().Message(
      "Error displaying form background image for (" + path +
          ").  If this graphic displays properly in your browser you can continue to use it "
          "with no problem, however, a preview of this image is not possible.  To enable a "
          "preview of this image please ensure your graphic is save in the GIF 89A format.",
      kBackgroundTitle, Icon::Warning);
}

void WarnBackground(Context& context, const std::string& path) {
  context.host().Message(
      "Error displaying form background image for (" + path +
          ").  If this graphic displays properly in your browser you can continue to use it "
          "with no problem, however, a preview of this graphic is not possible.",
      kBackgroundTitle, Icon::Warning);
}

MainWindowLook LookOf(const Context& context) {
  MainWindowLook look;
  look.transparentToolBar = context.UserSettings.TransparentButtonBar;
  look.transparentStatusBar = context.UserSettings.TransparentStatusBar;
  // This is the negation of UseCurrentStartDate: a calendar that always starts on the current date
  // hides the item.
  look.showCurrentMonth = !context.CalendarPreferences.UseCurrentStartDate;
  return look;
}

}  // namespace qc
