// The two design-control windows with the type of loading: "Drilled Shaft
// Length" (analyse a given length PD) and "Specification of Design Load"
// (find the length that carries LPD). Each clears the other's value when
// its own is given, so the project says one design control only.
#pragma once

#include "frontend/ui/InputForm.h"

class QRadioButton;

namespace pylox {

class TDesignControlForm : public TInputForm {
  Q_OBJECT

 public:
  // What the window edits (a table of the window kind).
  struct TControl {
    const char* caption;
    TBoundRow row;
    long double TProgramData::*other;  // cleared when the value is given
    bool choiceEnablesFactor;          // the factor is enabled only under uplift
  };
  TDataEdit* ControlField() const { return fControl; }
  TDataEdit* ReductionFactor() const { return fFactor; }
  QRadioButton* Compression() const { return fCompression; }
  QRadioButton* Uplift() const { return fUplift; }

  // The choices' handlers.
  void OptStaticClick();
  void OptCyclicClick();

 protected:
  TDesignControlForm(TMainForm& form, const TControl& control);

  void LoadFields() override;
  bool StoreFields() override;

 private:
  const TControl& fSpec;
  TDataEdit* fControl = nullptr;
  TDataEdit* fFactor = nullptr;
  QRadioButton* fCompression = nullptr;
  QRadioButton* fUplift = nullptr;
};

class TfrmPenetration : public TDesignControlForm {
  Q_OBJECT

 public:
  explicit TfrmPenetration(TMainForm& form);
};

class TfrmDesignLoad : public TDesignControlForm {
  Q_OBJECT

 public:
  explicit TfrmDesignLoad(TMainForm& form);
};

}  // namespace pylox
