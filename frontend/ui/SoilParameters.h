// TDlgSoils, the modal dialog in which the engineer enters the
// parameters of one soil layer at the top and at the bottom of the layer.
//
// The dialog has one page per group of soil kinds (sand, clay and shale,
// strong rock, decomposed rock, weak rock, the Rollins gravels, CFA sand,
// CFA clay); only the page of the layer's kind is shown. It reads the
// layer's parameter sub-table (column 2 of the layer table D: row 0 the top
// of the layer, row 1 its bottom) when it is activated and writes it back
// when the user closes it; Escape leaves the project as it was.
//
//   if (EditSoilLayerParameters(this, data, row)) RefreshRow(row);
//
// Values stay in the project's unit system; the labels name its units.
#pragma once

#include <QDialog>
#include <QString>

#include <vector>

#include "engine/Codes.h"

class QAbstractButton;
class QButtonGroup;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace pylox {

class TDataEdit;
class TGridTable;
class TProgramData;

// Opens the modal parameter dialog for layer `layerIndex` (from 0) of the project's layer table;
// returns true when the user closed it with its values committed.
bool EditSoilLayerParameters(QWidget* parent, TProgramData& data, int layerIndex);

// The pages of the dialog, in order.
enum TSoilPage : int {
  spSand,
  spClay,
  spRock,
  spDecompRock,
  spWeakRock,
  spGravel,
  spSandCFA,
  spClayCFA,
  kSoilPageCount
};

// The page that serves a soil kind (1..11), or -1.
int SoilPageOfKind(int kind);
// The title shown at the top of the page for a kind; empty outside 1..11.
QString SoilPageTitle(int kind);

class TDlgSoils : public QDialog {
  Q_OBJECT

 public:
  explicit TDlgSoils(TProgramData& data, QWidget* parent = nullptr);
  ~TDlgSoils() override;

  // Set by the opener before the dialog is shown: the layer's number
  // counted from 1 (row LayerNumber - 1 of D) and its kind code.
  int LayerNumber = 1;
  int LayerType = kSand;

  // Shows the page of LayerType and fills it from the layer's sub-table
  // (run by the first showing; public so that tests can drive the dialog
  // without a modal loop).
  void FormActivate();
  // The page's Close button: the entries must evaluate and the page's checks
  // pass; then the page is written to the project and the dialog accepted.
  // False (with the message shown) while the dialog must stay open.
  bool CloseClick();
  // Copy Values From Top To Bottom of the shown page.
  void CopyTopToBottom();
  // Writes the shown page to the layer's sub-table (fields the method does
  // not use cleared first); false, with the field's message, when an entry
  // does not evaluate. Sets DataChanged when a stored value changed.
  bool FormDeactivate();
  // The dialog was closed with its values written.
  bool Committed() const { return fCommitted; }

  // ---- For the opener and the tests ----
  QTabWidget* Pages() const { return fPages; }
  QLabel* PageTitle(int page) const;
  // The entry fields of a row of the shown page (row from 0 in the order of
  // the page), top and bottom; nullptr for a list row.
  TDataEdit* TopField(int row) const;
  TDataEdit* BottomField(int row) const;
  // The drop-down lists of a list row of the shown page, top and bottom.
  QComboBox* TopList(int row) const;
  QComboBox* BottomList(int row) const;
  // The caption label of a row of the shown page.
  QLabel* RowLabel(int row) const;
  int RowCount() const;
  // The method choices of the shown page (empty for a page without one).
  std::vector<QAbstractButton*> MethodButtons() const;
  // The notes of the shown page that are visible now, in order.
  QStringList VisibleNotes() const;
  QPushButton* CopyButton() const;
  QPushButton* CloseButton() const;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  struct TPageDef;
  struct TRowDef;
  struct TRowSlot;
  struct TPageSlot;
  static const std::vector<TPageDef>& PageDefs();

  void BuildPage(int index);
  TPageSlot& Shown();
  const TPageSlot& Shown() const;
  const TRowSlot& Row(int row) const;
  // The method chosen on the shown page (0 when the page has none).
  int ChosenMethod() const;
  void ChooseMethod(int method);
  void MethodClicked();
  // The enabling of the rows and the visibility of the notes by the method.
  void ApplyMethod();
  // The close checks of the shown page; false after the message.
  bool PageChecksPass();
  // The row is not used by the chosen method and is written as 0.
  bool ClearedByMethod(const TRowSlot& row) const;
  // Every entry that will be written evaluates; false after its message.
  bool EntriesAcceptable();
  TGridTable* LayerParams() const;
  void LoadPage();

  TProgramData& fData;
  QTabWidget* fPages = nullptr;
  std::vector<TPageSlot> fPageSlots;
  bool fActivated = false;
  bool fCommitted = false;
};

}  // namespace pylox
