// The pattern every small input window of the project follows, and the
// layout pieces they share.
//
// A window is a view of the project: it holds no copy of it. When it is
// activated it loads its fields from the project (and labels them in the
// project's unit system); when it is deactivated or closed it writes them
// back. A window that the user has not touched since it loaded writes
// nothing, so opening and leaving a window never rounds a stored value to
// the eight digits shown, nor puts back a value that another window changed
// meanwhile.
//
// Child windows live in the main window's QMdiArea and are activated and
// deactivated by switching between its windows; separate windows are
// top-level windows activated by the platform. Only a switch to another
// window counts: a message box of the program taking the focus for a
// moment neither commits nor reloads.
//
//   class TfrmWaterDepth : public TInputForm {
//     void LoadFields() override { LoadBound(); }
//     bool StoreFields() override { StoreBound(); return true; }
//   };
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <span>
#include <vector>

#include "frontend/project/DataUnit.h"
#include "frontend/ui/Main.h"

class QGridLayout;
class QLabel;
class QMdiSubWindow;

namespace pylox {

class TDataEdit;

// One numeric entry row of a window: caption, units code (empty: none),
// largest value (0: unbounded), hint, and the note shown beside the field.
struct TFieldRow {
  const char* caption;
  const char* units = "";
  long double maxVal = 0;
  const char* hint = "";
  const char* note = "";
  // Typing into the field sets DataChanged (when the window's rules say so).
  bool changesData = true;
};

// An entry row that edits one project value.
struct TBoundRow {
  TFieldRow row;
  long double TProgramData::*field;
};

// How a window commits (the two rules of the pattern that differ).
struct TCommitRules {
  // A deactivation or close is refused while the focused entry field does
  // not validate (limits included). Whatever the rule, a field whose text
  // does not evaluate is reported and nothing of the window is committed.
  bool checkFocusedField = true;
  // Typing into an entry field sets DataChanged.
  bool typingChangesData = true;
};

class TInputForm : public QWidget, public TInputWindow {
  Q_OBJECT

 public:
  // `separate`: a top-level window of its own instead of a child window.
  TInputForm(TMainForm& form, const QString& caption, bool separate, TCommitRules rules = {});
  ~TInputForm() override;

  // The handlers of the pattern (called by the activation tracking; public
  // so that the main window and the tests can run them).
  void FormActivate();
  // Commits; false when the commit was refused (the window stays active and
  // keeps what the user typed).
  bool FormDeactivate();
  // TInputWindow: the main window's command asks the active window to
  // commit before it reads the project; the window stays active.
  bool CommitToProject() override;
  // The project was replaced or its unit system switched: show it again.
  void ReloadFromProject() override;

  // Closes the window with its frame (committing as any close does).
  void CloseWindow();

  bool IsActive() const { return fActive; }
  // The user changed something since the last load or commit.
  bool Edited() const { return fEdited; }
  // Entry fields of the window, in the order they were added.
  const std::vector<TDataEdit*>& Fields() const { return fFields; }
  // The note beside a field (nullptr when it has none).
  QLabel* NoteOf(const TDataEdit* edit) const;

 protected:
  TMainForm& Form() const { return fForm; }
  TProgramData& Data() const { return fForm.Data(); }

  // Fills the controls from the project.
  virtual void LoadFields() = 0;
  // Writes the controls to the project; false refuses the commit (the
  // window has said why).
  virtual bool StoreFields() = 0;

  // ---- Fields bound to a project value (loaded and stored generically) ----
  // Adds a row to `grid` at `row`: label (column 0), field (1), note (2).
  TDataEdit* AddField(QGridLayout* grid, int row, const TFieldRow& spec);
  void Bind(TDataEdit* edit, long double TProgramData::*field);
  // Adds and binds `rows` from grid row `first` on; returns the next row.
  int AddBoundRows(QGridLayout* grid, std::span<const TBoundRow> rows, int first = 0);
  void LoadBound();
  void StoreBound();
  // Every entry field of the window gets the project's unit system.
  void ApplyUnits();

  // Any user change of a control other than an entry field (a choice, a
  // check box, a grid cell) marks the window edited.
  void MarkEdited() { fEdited = true; }

  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // The focused entry field validates (when the rules ask for it) and every
  // enabled field evaluates; false (with the field's message) otherwise.
  bool FieldsAcceptable();
  bool Commit();
  void ShowAgain();
  bool IsActiveChild() const;
  void FixFrame();
  void WatchActivation();

  TMainForm& fForm;
  bool fSeparate;
  TCommitRules fRules;
  bool fActive = false;
  bool fEdited = false;
  bool fWatching = false;
  std::vector<TDataEdit*> fFields;
  std::vector<QLabel*> fNotes;  // beside fFields[i], or nullptr
  std::vector<std::pair<TDataEdit*, long double TProgramData::*>> fBound;
};

// A label of guidance text, one item per line (an empty item: a blank line).
QLabel* GuidanceLabel(const QStringList& lines, QWidget* parent);

}  // namespace pylox
