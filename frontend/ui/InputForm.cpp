#include "frontend/ui/InputForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

#include "frontend/components/Misc.h"
#include "frontend/ui/DataEdit.h"

namespace pylox {

TInputForm::TInputForm(TMainForm& form, const QString& caption, bool separate, TCommitRules rules)
    : QWidget(separate ? &form : nullptr, separate ? Qt::Window : Qt::Widget),
      fForm(form),
      fSeparate(separate),
      fRules(rules) {
  setWindowTitle(caption);
  setAttribute(Qt::WA_DeleteOnClose, separate);
}

TInputForm::~TInputForm() = default;

// ---------------------------------------------------------------------------
// Activation and commit

void TInputForm::FormActivate() {
  if (fActive) return;
  // Only one child window is active at a time: the one that was commits
  // before this one reads the project.
  if (!fSeparate && fForm.MdiArea() != nullptr)
    for (QMdiSubWindow* sub : fForm.MdiArea()->subWindowList())
      if (auto* other = qobject_cast<TInputForm*>(sub->widget()); other != nullptr && other != this)
        if (other->IsActive() && !other->fSeparate) other->FormDeactivate();
  fActive = true;
  ReloadFromProject();
}

void TInputForm::ReloadFromProject() {
  LoadFields();
  ApplyUnits();
  fEdited = false;
}

bool TInputForm::FormDeactivate() {
  if (!fActive) return true;
  if (!Commit()) {
    ShowAgain();
    return false;
  }
  fActive = false;
  return true;
}

bool TInputForm::CommitToProject() {
  if (Commit()) return true;
  ShowAgain();
  return false;
}

bool TInputForm::FieldsAcceptable() {
  auto* focused = qobject_cast<TDataEdit*>(focusWidget());
  if (fRules.checkFocusedField && focused != nullptr && focused->isEnabled() && !focused->CloseQuery()) return false;
  // A field whose text is no number is said and nothing is written, rather
  // than a commit that stops halfway.
  for (TDataEdit* edit : fFields) {
    try {
      edit->Number();
    } catch (const Exception&) {
      edit->CloseQuery();
      return false;
    }
  }
  return true;
}

bool TInputForm::Commit() {
  if (!fEdited) return true;
  if (!FieldsAcceptable() || !StoreFields()) return false;
  fEdited = false;
  return true;
}

void TInputForm::ShowAgain() {
  // After the current event: the switch that asked for the commit finishes
  // first, then this window takes the front again.
  QTimer::singleShot(0, this, [this] {
    if (fSeparate) {
      raise();
      activateWindow();
    } else if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()); sub != nullptr && sub->mdiArea() != nullptr) {
      sub->mdiArea()->setActiveSubWindow(sub);
    }
  });
}

void TInputForm::WatchActivation() {
  if (fWatching || fSeparate) return;
  auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
  if (sub == nullptr || sub->mdiArea() == nullptr) return;
  fWatching = true;
  connect(sub->mdiArea(), &QMdiArea::subWindowActivated, this, [this, sub](QMdiSubWindow* now) {
    // nullptr: the main window lost the focus (to a message box, another
    // program): no switch between windows.
    if (now == sub)
      FormActivate();
    else if (now != nullptr)
      FormDeactivate();
  });
}

bool TInputForm::IsActiveChild() const {
  auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
  return sub != nullptr && sub->mdiArea() != nullptr && sub->mdiArea()->activeSubWindow() == sub;
}

void TInputForm::FixFrame() {
  // A child window gets its frame from the area (before it is shown): a
  // small form of fixed size, so no maximising or minimising.
  auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
  if (sub == nullptr || sub->isVisible()) return;
  sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                      Qt::WindowCloseButtonHint);
}

void TInputForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()); sub != nullptr && !fWatching) {
    sub->adjustSize();
    sub->setFixedSize(sub->size());
  }
  WatchActivation();
  if (fActive) return;
  // A new child window is the one the user works in, whether or not its
  // area has made it the active one yet.
  FormActivate();
}

void TInputForm::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::ParentChange) FixFrame();
  if (event->type() != QEvent::ActivationChange) return;
  if (isActiveWindow()) {
    if (fSeparate || IsActiveChild()) FormActivate();
    return;
  }
  // Lost to a dialog of the program (a message, a file dialog, a modal
  // table) or to another program: not a switch between the windows.
  if (QApplication::activeModalWidget() != nullptr || QApplication::activeWindow() == nullptr) return;
  // Another window of the program: a child window is left as well when its
  // main window gives way to a separate window.
  FormDeactivate();
}

void TInputForm::CloseWindow() {
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
    sub->close();
  else
    close();
}

void TInputForm::closeEvent(QCloseEvent* event) {
  if (!Commit()) {
    event->ignore();
    return;
  }
  fActive = false;
  event->accept();
}

// ---------------------------------------------------------------------------
// Fields

TDataEdit* TInputForm::AddField(QGridLayout* grid, int row, const TFieldRow& spec) {
  auto* label = new QLabel(this);
  auto* edit = new TDataEdit(this);
  edit->SetEditLabel(label);
  edit->SetCaption(QString::fromUtf8(spec.caption));
  edit->SetUnitsString(QString::fromUtf8(spec.units));
  if (spec.maxVal > 0) edit->SetMaxVal(spec.maxVal);
  edit->setToolTip(QString::fromUtf8(spec.hint));
  edit->setMinimumWidth(90);
  grid->addWidget(label, row, 0);
  grid->addWidget(edit, row, 1);
  QLabel* note = nullptr;
  if (*spec.note != '\0') {
    note = new QLabel(QString::fromUtf8(spec.note), this);
    grid->addWidget(note, row, 2);
  }
  const bool changesData = spec.changesData && fRules.typingChangesData;
  connect(edit, &QLineEdit::textEdited, this, [this, changesData] {
    MarkEdited();
    if (changesData) fForm.SetDataChanged(true);
  });
  fFields.push_back(edit);
  fNotes.push_back(note);
  return edit;
}

QLabel* TInputForm::NoteOf(const TDataEdit* edit) const {
  for (std::size_t i = 0; i < fFields.size(); ++i)
    if (fFields[i] == edit) return fNotes[i];
  return nullptr;
}

void TInputForm::Bind(TDataEdit* edit, long double TProgramData::*field) { fBound.emplace_back(edit, field); }

int TInputForm::AddBoundRows(QGridLayout* grid, std::span<const TBoundRow> rows, int first) {
  for (const TBoundRow& row : rows) Bind(AddField(grid, first++, row.row), row.field);
  return first;
}

void TInputForm::LoadBound() {
  TProgramData& d = Data();
  for (const auto& [edit, field] : fBound) edit->SetNumber(d.*field);
}

void TInputForm::StoreBound() {
  TProgramData& d = Data();
  for (const auto& [edit, field] : fBound) d.*field = edit->Number();
}

void TInputForm::ApplyUnits() {
  for (TDataEdit* edit : fFields)
    if (!edit->UnitsString().isEmpty()) edit->SetUnits(Data().fUnits);
}

QLabel* GuidanceLabel(const QStringList& lines, QWidget* parent) {
  auto* label = new QLabel(lines.join(QLatin1Char('\n')), parent);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

}  // namespace pylox
