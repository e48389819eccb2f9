// The elevation view, a to-scale vertical section of the
// current project (the soil layers as hatched bands with their depths and
// kinds, the ground line and the shaft in four coloured parts), drawn in a
// child window of the main window and printed on one landscape page.
//
// The window reads the project through a source function each time it is
// activated and never writes to it.
//
//   auto* view = new TDlgSideView([&] { return ReadSideProject(data, tables); });
//   view->AskPdfFileName = ...;   // where a page goes when no printer is installed
//   mdiArea->addSubWindow(view)->show();
#pragma once

#include <QPointer>
#include <QString>
#include <QMdiSubWindow>
#include <QWidget>

#include <functional>
#include <optional>

#include "frontend/results/SideGeometry.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace pylox {

class TDlgSideView : public QWidget {
  Q_OBJECT

 public:
  using TProjectSource = std::function<TSideProject()>;
  explicit TDlgSideView(TProjectSource source, QWidget* parent = nullptr);

  // ---- How the window talks to the user (replaceable) ----
  // With no printer installed, the PDF file the page goes to; empty when the
  // user cancels. Unset: a save dialog.
  std::function<QString()> AskPdfFileName;
  // Shows why a page was not printed. Unset: a warning box.
  std::function<void(const QString&)> ShowError;

  // ---- Events ----
  // Rebuilds the shaft parts and the extents from the project as it is now
  // (unless NoDraw), then fits them to the window.
  void FormActivate();
  // Fits the world window to the client area; a drawing that cannot be
  // scaled sets NoDraw. Places the buttons.
  void FormResize();
  // Prints the section: through the print dialog when a printer is installed,
  // else into a PDF file the user names.
  void Button1Click();

  // ---- State ----
  bool NoDraw() const { return fNoDraw; }
  const TSideProject& Project() const { return fProject; }
  const TSideDrawing& Drawing() const { return fDrawing; }
  // The world window mapped onto the client area; empty while nothing can be
  // mapped.
  const std::optional<TWorldWindow>& World() const { return fWorld; }
  // The pixel row of world y in the client area (the world window must exist).
  int RowOf(long double worldY) const;

  // ---- Controls ----
  QPushButton* Button1 = nullptr;          // "Print"
  QCheckBox* OmitHatchCheckBox = nullptr;  // "Omit Hatches"
  QPushButton* OK_Button = nullptr;        // "Close"
  QLabel* Label1 = nullptr;                // hidden; its font prints the labels

 protected:
  bool event(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;

 private:
  void OK_ButtonClick();
  void FollowSubWindow();
  QString DefaultPdfFileName();

  TProjectSource fSource;
  TSideProject fProject;
  TSideDrawing fDrawing;
  std::optional<TWorldWindow> fWorld;
  bool fNoDraw = false;
  QPointer<QMdiSubWindow> fFollowed;
};

}  // namespace pylox
