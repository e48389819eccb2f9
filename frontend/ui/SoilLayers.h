// The soil layer window "Soil Layers": the soil profile as a grid, one row per
// layer, from the ground surface down.
//
// Each row carries its own controls, kept over their cells as the grid
// scrolls: an "Edit Layer" button that opens the layer's parameter dialog, a
// drop-down list of the soil kinds of the project's shaft type, and numeric
// entry fields for the depth of the layer's bottom, the two limits of unit
// resistance and, under LRFD, the two resistance factors.
//
// The window edits the layer table D of the project. A change of kind and the
// adding, inserting and deleting of layers act on D at once (what was typed
// into the fields is written first, so nothing typed is lost); the numbers
// typed into the fields are written to D when the window is deactivated or
// closed, which is refused while a field holds an entry that is no number.
#pragma once

#include <vector>

#include "frontend/ui/InputForm.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class QTableWidget;

namespace pylox {

class TProjectTables;

// Copies layer `source` of D into layer `destination`: kind (the destination
// gets a fresh parameter table of that kind), bottom depth, every parameter
// at the top and the bottom, the two limits and the two resistance factors.
void CopySoilLayerValues(TProjectTables& tables, int destination, int source);

// The question before a change of a layer's kind that would reset entered
// values (`lost`: their names, LostQuantities); layer 0-based.
QString LayerKindChangeQuestion(int layer, int oldKind, int newKind, const QStringList& lost);

class TDlgSoilLayers : public TInputForm {
  Q_OBJECT

 public:
  explicit TDlgSoilLayers(TMainForm& form);

  QGroupBox* GroupBox = nullptr;  // "Layers Definition"
  QTableWidget* LayerGrid = nullptr;
  QPushButton* ButtonAdd = nullptr;
  QPushButton* ButtonIns = nullptr;
  QPushButton* ButtonDel = nullptr;
  QCheckBox* CheckBoxDel = nullptr;  // "Confirm Deletion"
  QPushButton* Button1 = nullptr;    // "Close"

  // The controls of layer `layer` (from 0); nullptr outside the layers.
  QPushButton* EditButton(int layer) const;
  QComboBox* KindList(int layer) const;
  // The entry field of a column of D (lcDepth, lcMaxSide, lcMaxBase and,
  // under LRFD, lcLrfdSide, lcLrfdBase).
  TDataEdit* Field(int layer, int column) const;
  int LayerRows() const { return static_cast<int>(fRows.size()); }
  // The layer last worked on (from 0), or -1 when there is none.
  int CurrentLayer() const { return fCurrent; }

  // The commands of the buttons (public for the tests).
  void ButtonAddClick();
  void ButtonInsClick();
  void ButtonDelClick();

 protected:
  void LoadFields() override;
  bool StoreFields() override;

 private:
  struct TLayerRow {
    QPushButton* edit = nullptr;
    QComboBox* kind = nullptr;
    std::vector<TDataEdit*> fields;  // in the order of NumericColumns()
  };

  TProjectTables& Tables() const;
  bool Lrfd() const;
  bool Cfa() const;
  // The columns of D shown in entry fields: three under ASD, five under LRFD.
  std::vector<int> NumericColumns() const;
  void SetUpGrid();
  void SetRowCount(int layers);
  TLayerRow MakeRow(int layer);
  void ShowLayer(int layer);
  void ShowButtons();
  // Writes what was typed into D before a command changes the layers; false
  // (the field has said why) when an entry is no number.
  bool StoreTyped();
  // After a command changed the layers: the grid from D, the project changed.
  void LayersChanged(int current);
  void InitSoilLayerValues(int layer);
  void KindChosen(int layer, int entry);
  void EditLayer(int layer);
  void FocusChanged(QWidget* now);

  std::vector<TLayerRow> fRows;
  int fCurrent = -1;
  // The grid's layout: the columns shown and the kind list's shaft type.
  bool fShownLrfd = false;
  bool fShownCfa = false;
  int fShownUnits = 0;
};

}  // namespace pylox
