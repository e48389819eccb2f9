// The two separate windows that turn one analysed length into a series:
// "Multiple Shaft Lengths" (lengths from PDMIN to PD for one diameter) and
// "ASD/LRFD Design Charts" (lengths and diameters, with the loads that give
// each of up to ten design settlements). Both change what is computed, not
// the project's design, and so never set DataChanged.
#pragma once

#include "frontend/ui/InputForm.h"

class QCheckBox;
class QTableWidget;
class QToolButton;
class QVBoxLayout;

namespace pylox {

class TLengthSeriesForm : public TInputForm {
  Q_OBJECT

 public:
  // What the window edits (a table of the window kind).
  struct TSeries {
    const char* caption;
    const char* switchText;
    int TProgramData::*flag;   // IPENT or IChart
    const char* groupTitle;    // of the length fields; "" for none
  };
  QCheckBox* Switch() const { return fSwitch; }
  TDataEdit* Field(int row) const { return Fields()[static_cast<std::size_t>(row)]; }
  // The box's handler: marks the window edited and runs the enabling.
  void CheckBox1Click();

 protected:
  TLengthSeriesForm(TMainForm& form, const TSeries& series, std::span<const TBoundRow> rows);

  // The fields, their notes (and what the derived window adds) are enabled
  // only while the box is checked.
  virtual void ShowWindows();
  void LoadFields() override;
  bool StoreFields() override;
  QVBoxLayout* Layout() const { return fLayout; }

 private:
  const TSeries& fSeries;
  QCheckBox* fSwitch = nullptr;
  QVBoxLayout* fLayout = nullptr;
};

class TfrmVaryLength : public TLengthSeriesForm {
  Q_OBJECT

 public:
  explicit TfrmVaryLength(TMainForm& form);
};

class TfrmDesignCharts : public TLengthSeriesForm {
  Q_OBJECT

 public:
  explicit TfrmDesignCharts(TMainForm& form);

  QTableWidget* Settlements() const { return fGrid; }
  TDataEdit* NumberOfPoints() const { return fNumber; }
  QToolButton* UpArrow() const { return fUp; }
  QToolButton* DownArrow() const { return fDown; }

  // The number's text changed: the grid shows that many settlement rows.
  void EditNumberChange();
  // The arrows: one more (up to 10) or one fewer (down to 1).
  void UpDownNumberClick(bool up);

 protected:
  void ShowWindows() override;
  void LoadFields() override;
  // Refused (saying which row) while a settlement in use is not a number.
  bool StoreFields() override;

 private:
  void ShowRows(int count);

  QTableWidget* fGrid = nullptr;
  TDataEdit* fNumber = nullptr;
  QToolButton* fUp = nullptr;
  QToolButton* fDown = nullptr;
};

}  // namespace pylox
