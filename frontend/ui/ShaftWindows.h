// The two shaft geometry windows: "Drilled-Shaft Properties" (diameters,
// bell, exclusion zones, modulus) and "CFA Pile Properties" (the same
// without the bell). Each makes the project the kind of pile it describes.
#pragma once

#include <span>

#include "frontend/ui/InputForm.h"
#include "frontend/ui/ShaftPicture.h"

namespace pylox {

class TShaftPropertiesForm : public TInputForm {
  Q_OBJECT

 public:
  // The entry fields, in the order of the rows.
  TDataEdit* Field(int row) const { return Fields()[static_cast<std::size_t>(row)]; }

 protected:
  TShaftPropertiesForm(TMainForm& form, const QString& caption, TShaftSketch sketch,
                       std::span<const TBoundRow> rows, const QStringList& guidance);

  void LoadFields() override;
  bool StoreFields() override;
  // 0 drilled shaft, 1 CFA pile.
  virtual int PileKind() const = 0;
};

class TfrmShaftpeneta : public TShaftPropertiesForm {
  Q_OBJECT

 public:
  explicit TfrmShaftpeneta(TMainForm& form);

 protected:
  void LoadFields() override;
  int PileKind() const override { return 0; }
};

class TfrmCFGproperty : public TShaftPropertiesForm {
  Q_OBJECT

 public:
  explicit TfrmCFGproperty(TMainForm& form);

 protected:
  int PileKind() const override { return 1; }
};

}  // namespace pylox
