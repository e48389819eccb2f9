// "Control Options": the printing increment, the elevation labels of the
// plots, the extra t-z curves and their depths, the sand end-bearing rule
// and the program that shows text files.
#pragma once

#include "frontend/ui/InputForm.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace pylox {

class TDlgOptions : public TInputForm {
  Q_OBJECT

 public:
  explicit TDlgOptions(TMainForm& form);

  TDataEdit* OutputIncrement() const { return fIncrement; }
  TDataEdit* Elevation() const { return fElevation; }
  QCheckBox* UseElevation() const { return fUseElevation; }
  QCheckBox* PrintTZ() const { return fPrintTZ; }
  QPushButton* EditDepths() const { return fEditDepths; }
  QRadioButton* GrowingEndBearing() const { return fGrowing; }
  QRadioButton* ConstantEndBearing() const { return fConstant; }
  QLineEdit* TextEditor() const { return fEditor; }

  void CheckBox2Click();   // elevation labels
  void ChkPrintClick();    // extra t-z curves
  void EditDepthsClick();  // the depth table, modally
  void BtnBrowseClick();
  void Button1Click();     // Close

 protected:
  void LoadFields() override;
  bool StoreFields() override;

 private:
  TDataEdit* fIncrement = nullptr;
  QCheckBox* fUseElevation = nullptr;
  TDataEdit* fElevation = nullptr;
  QCheckBox* fPrintTZ = nullptr;
  QPushButton* fEditDepths = nullptr;
  QRadioButton* fGrowing = nullptr;
  QRadioButton* fConstant = nullptr;
  QLineEdit* fEditor = nullptr;
};

}  // namespace pylox
