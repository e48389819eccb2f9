// The windows of one or two plain project values: "Project Title",
// "Water Table" and "Factor of Safety (F.S.)".
#pragma once

#include "frontend/ui/InputForm.h"

class QLineEdit;

namespace pylox {

class TdlgTitle : public TInputForm {
  Q_OBJECT

 public:
  explicit TdlgTitle(TMainForm& form);
  QLineEdit* TitleEdit() const { return fTitle; }

 protected:
  void LoadFields() override;
  // Sets DataChanged only when the title really changes.
  bool StoreFields() override;

 private:
  QLineEdit* fTitle = nullptr;
};

// A window of entry fields each bound to one project value.
class TBoundFieldsForm : public TInputForm {
  Q_OBJECT

 public:
  TDataEdit* Field(int row) const { return Fields()[static_cast<std::size_t>(row)]; }

 protected:
  TBoundFieldsForm(TMainForm& form, const QString& caption, std::span<const TBoundRow> rows);
  void LoadFields() override { LoadBound(); }
  bool StoreFields() override {
    StoreBound();
    return true;
  }
};

class TfrmWaterDepth : public TBoundFieldsForm {
  Q_OBJECT

 public:
  explicit TfrmWaterDepth(TMainForm& form);
};

class TfrmSafetyFactor : public TBoundFieldsForm {
  Q_OBJECT

 public:
  explicit TfrmSafetyFactor(TMainForm& form);
};

}  // namespace pylox
