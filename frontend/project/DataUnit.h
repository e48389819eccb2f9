// The project's scalar input (TProgramData), the switch between
// English and SI units, and the project file readers and writer.
//
// A project is one TProgramData together with the tables of a TProjectTables
// (ProjectTables.h): the scalars here, the soil layers in Tables.D and the
// extra t-z depths in Tables.TblTZDepth. The project is replaced, never turned
// into another one: New and Open make a new TProgramData (Create,
// CreateFromFile), which resets and refills the shared tables.
//
//   auto data = TProgramData::Create(tables, defSIUnits);        // File New
//   auto data = TProgramData::CreateFromFile(tables, path, 1);   // Open
//   if (!data->ReadError().isEmpty()) show(data->ReadError());   // partly read
//   data->Save();                                                // throws EInOutError
//
// The project file is the engine's input: plain text, CR LF line ends, "."
// as the decimal separator whatever the user's locale, floats in the general
// format with 8 significant digits. It is written only in the current
// format (".px9d") and read in the current format, version 8 (".px8d") and
// the oldest format (".pxd", two variants).
//
// Values are stored in the project's unit system (fUnits); ChangeUnitSystem
// converts every stored value, scalars and tables alike.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>

#include "engine/Codes.h"

namespace pylox {

class TProjectTables;

// Reader choices of CreateFromFile, in the order of the open dialog's file
// types ("PYLOX 2023(*.px9d)", "PYLOX 2017(*.px8d)", "PYLOX 2012(*.pxd)",
// "PYLOX 6.0(*.pxd)", "All Files(*.*)"); any value other than 1, 2 and 3
// reads the oldest format as a new-version file.
enum TFileFilter : int {
  ffVersion9 = 1,    // current format
  ffVersion8 = 2,    // version 8
  ffOldest = 3,      // oldest format, IsNewVer false
  ffOldestNew = 4,   // oldest format, IsNewVer true
};

// The reader a file name asks for by its extension, compared without regard
// to case: ".px9d" 1, ".px8d" 2, ".pxd" 3; 0 for any other extension (such a
// file is not opened).
int FilterOfFileName(const QString& FName);

// The project file name of a new project.
inline const char* const kNewProjectName = "NewShaft.px9d";

class TProgramData {
 public:
  // ---- Construction: a project replaces the previous one ----

  // A new project: closes the main window's child windows, resets every
  // table to its MinRows rows of defaults (one sand layer, one t-z depth) in
  // the unit system DefSIUnits (1 English, 2 SI), gives the scalars their
  // new-project values, and clears DataChanged.
  static std::unique_ptr<TProgramData> Create(TProjectTables& Tables, int DefSIUnits = kEnglishUnits);
  // A project read from a file with the reader `filter` (TFileFilter). Never
  // throws for a bad or missing file: a read error stops reading, keeps
  // everything read before it plus defaults for the rest, and is given by
  // ReadError(). DataChanged is false afterwards.
  static std::unique_ptr<TProgramData> CreateFromFile(TProjectTables& Tables, const QString& FName, int filter);
  // Whether the first lines of the file (title, unit system, the switches)
  // are those of a project of the chosen format: the reader's message when
  // they are not, empty when they are. The tables and the current project
  // are left as they are.
  static QString ProjectHeadError(TProjectTables& Tables, const QString& FName, int filter);

  ~TProgramData();
  TProgramData(const TProgramData&) = delete;
  TProgramData& operator=(const TProgramData&) = delete;

  TProjectTables& Tables() const { return fTables; }

  // ---- Reading ----
  // The reader's message when the file could not be read completely ("This
  // file either invalid or incomplete.", "Error on Line 7 Item 3\r...", or
  // the file system's message); empty after a complete read or Create.
  const QString& ReadError() const { return fReadError; }
  // True from a read that stopped early until the project is saved: the
  // file on disk holds more (or other) than the project.
  bool ReadIncompletely() const { return !fIncompleteSource.isEmpty(); }
  // True when Save would replace the file that could not be read completely.
  bool SaveReplacesIncompleteSource() const;

  // ---- Saving ----
  // Brings the design-control fields into their saved form (METHOD from PD,
  // the unused one of PD and LPD cleared, ...), then writes the current
  // format to FileName. The file is written beside its final place and
  // renamed over the old one only when complete, so a failed save leaves the
  // previous file as it was. On failure raises EInOutError with the reason
  // and DataChanged stays true; on success DataChanged becomes false.
  // The first save over a file whose reading failed keeps the original file
  // as FileName + ".bak", so what could not be read is never lost.
  void Save();
  // The bytes Save writes for the current values (after the same
  // normalisation, which it applies to the fields).
  QByteArray SaveToBytes();

  // ---- Operations ----
  // PDSETT becomes 0.1, 0.25, 0.5, 0.75 and six times 1.0 inches, in metres
  // when fUnits is 2. NPOINTPD is kept.
  void InitPDSET();
  // Switches to unit system NewUnits (clamped to 1..2): every table is set to
  // it (always), and the scalar fields are converted only when the system
  // really changes; then OnUnitSystemChanged of the tables runs.
  void ChangeUnitSystem(int NewUnits);
  // Converts layer kinds on a change of shaft type: kode 0 to drilled shaft
  // (kinds 10, 11 become 1, 2), kode 1 to CFA pile (kind 1 becomes 10, every
  // other kind 11). A converted layer keeps every quantity its old and new
  // kinds share (KindChange.h: unit weights, blow counts, cohesion, Nc, ...)
  // and takes the defaults of its new kind for everything else.
  void UpdateLayers(int kode);
  // What a change of shaft type to kode would reset: for a CFA pile the
  // bell of a belled shaft ("Shaft: bell ..."), then one line per layer that
  // holds entered values its new kind cannot keep: "Layer 2 (" + the kind's
  // name + "): Alpha Factor, Method"; empty when the change loses nothing.
  QStringList ShaftTypeChangeLosses(int kode) const;
  // The shaft type becomes kode: the layers are converted (UpdateLayers) and
  // a CFA pile, which cannot be underreamed, loses the bell.
  void ChangeShaftType(int kode);

  // ---- Unsaved changes ----
  // True when the project's own flag is set or any table reports a change.
  bool DataChanged() const;
  // true sets the project's flag only; false clears it and every table's.
  void SetDataChanged(bool value);

  // ---- Fields (names as in the project file and the engine) ----
  int fUnits = kEnglishUnits;  // 1 English, 2 SI
  QString FileName;            // full path of the project file
  QString Title;               // one line of project description

  long double PINC = 0;        // depth increment of printed output (L2)
  int PrintTZCurves = 0;       // 1: print t-z curves at the depths of TblTZDepth
  int METHOD = 0;              // design control: 1 design load LPD, 2 shaft length PD
  int KCYCL = 0;               // 1 compression, 2 uplift
  long double RCYCL = 0;       // reduction factor for uplift (1.0 in compression)
  long double DSTART = 0;      // minimum shaft diameter (L2)
  long double DIALIM = 0;      // maximum shaft diameter, 0 = DSTART (L2)
  long double RATIO = 0;       // bell diameter / shaft diameter, 0 straight
  long double BELANGL = 0;     // bell angle from the vertical, degrees
  long double TOPLENG = 0;     // upper length without side friction (L2)
  long double BS = 0;          // bottom length without side friction (L2)
  long double EPILE = 0;       // modulus of the shaft, lbs/in^2 or kN/m^2 (F/L^2)
  long double WTD = 0;         // depth of the water table (L2)
  long double PD = 0;          // shaft length (METHOD 2), maximum length of a series (L2)
  long double PDMIN = 0;       // minimum length of a series (L2)
  long double PDINCR = 0;      // length increment of a series (L2)
  long double DIAMINCR = 0;    // diameter increment of the design charts (L2)
  int NPOINTPD = 0;            // design-chart settlements in use, 1..10
  std::array<long double, 10> PDSETT{};  // design-chart settlements, in or m (L)
  long double FST = 0;         // factor of safety on side resistance (ASD)
  long double FSB = 0;         // factor of safety on base resistance (ASD)
  long double LPD = 0;         // design load, tons or kN (F2)
  long double ValElevation = 0;  // elevation of the shaft top (L2)
  int UseElevation = 0;        // 1: plots labelled by elevation
  int ID2 = 0;                 // settlement-bounds indicator (plot data, Save)
  int CFAPile = 0;             // 0 drilled shaft, 1 CFA pile
  int IPENT = 0;               // 1: multiple shaft lengths
  int IChart = 0;              // 1: design charts
  int IMOD = 0;                // sand end bearing: 1 grows to 10 diameters, 0 constant
  int Yesnewversion = 0;       // 0 only for an oldest-format file read as such
  int NLRFD = 0;               // 1 LRFD, 2 ASD

 private:
  explicit TProgramData(TProjectTables& Tables);
  friend class TProjectReader;

  TProjectTables& fTables;
  bool FChanged = false;
  QString fReadError;
  // Set when reading stopped early: the first save over that same file keeps
  // a copy of the original.
  QString fIncompleteSource;
};

}  // namespace pylox
