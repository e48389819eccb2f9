#include "frontend/project/RunOrchestration.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "frontend/components/ColumnTypes.h"
#include "frontend/components/Misc.h"
#include "frontend/project/DataUnit.h"
#include "frontend/project/ProjectTables.h"
#include "frontend/project/dynlib.h"
#include "host/RunSteps.h"

namespace pylox {

namespace {

// Numbers in the check messages: the general format, 15 digits, the user's
// decimal separator.
QString Num(long double value) { return FormatGeneral(value, 15); }

// value >= minimum, where a value that differs from the minimum only by the
// rounding of its arithmetic (1.8 - 1.2 against 0.6) counts as equal: the
// message would otherwise refuse "0.6" for being less than 0.6. Not a
// number never passes.
bool AtLeast(long double value, long double minimum) {
  const long double slack = 1e-9L * std::max(1.0L, std::fabs(minimum));
  return value >= minimum - slack;
}

QString CheckLayerThickness(const TProgramData& data, const QString& L) {
  const TGridTable& D = *data.Tables().D;
  const long double minimum = data.fUnits == kSIUnits ? 0.6L : 2.0L;
  long double top = 0;
  for (int row = 0; row < D.RowCount(); ++row) {
    const long double bottom = D.GetFloatValue(lcDepth, row);
    const long double thickness = bottom - top;
    if (!AtLeast(thickness, minimum))
      return "Thickness of layer should be at least " + Num(minimum) + L + "\r" +
             "to avoid numerical errors. " + "\r" + "Please check layer " + QString::number(row + 1) +
             " . Thickness = " + Num(thickness) + L;
    top = bottom;
  }
  return {};
}

QString CheckProfileDepth(const TProgramData& data, const QString& L) {
  const TGridTable& D = *data.Tables().D;
  if (D.RowCount() == 0) return {};
  const long double depth = D.GetFloatValue(lcDepth, D.RowCount() - 1);
  // The base resistance of a tip is the mean over two base diameters below
  // it: a bell's base (RATIO times the stem) needs that much more soil.
  const bool belled = data.RATIO != 0;
  const long double base = belled ? data.RATIO * data.DSTART : data.DSTART;
  const long double required = 2 * base + data.PD;
  if (AtLeast(depth, required)) return {};
  return "Depth of Bottom Layer, " + Num(depth) + L + "\r" + "should be at least the shaft length plus two " +
         (belled ? "base" : "shaft") + " diameters " + Num(required) + L + "\r" + "to perform analysis. " + "\r" +
         "Please check !";
}

QString CheckDiscontinuities(const TProgramData& data) {
  const TProjectTables& tables = data.Tables();
  for (int row = 0; row < tables.LayerCount(); ++row) {
    const int kind = tables.LayerKind(row);
    if (!isStrongRock(kind)) continue;
    const TGridTable* params = tables.LayerParams(row);
    if (params == nullptr) continue;
    const auto positive = [params](int column) {
      return params->GetFloatValue(column, kTopRow) > 0 || params->GetFloatValue(column, kBottomRow) > 0;
    };
    const QString layer = QString::number(row + 1);
    if (!positive(parameterColumn(kind, Parameter::Spacing)))
      return QStringLiteral("Discontinuity spacing should be greater than zero ") + "\r" +
             "to avoid numerical errors. " + "\r" + "Please check layer " + layer;
    if (!positive(parameterColumn(kind, Parameter::Thickness)))
      return QStringLiteral("Discontinuity thickness should be greater than zero ") + "\r" +
             "to avoid numerical errors. " + "\r" + "Please check layer " + layer;
  }
  return {};
}

// The inputs a layer's side and base resistance are computed from, by kind
// (a friction angle, a blow count the method estimates one from, a strength
// of soil or rock, a cone resistance, an entered side coefficient): a layer
// with every one of them 0 at its top and bottom resists nothing, whatever
// its method.
std::vector<Parameter> StrengthInputs(int kind) {
  using P = Parameter;
  switch (kind) {
    case kSand: return {P::FrictionAngle, P::Blows, P::Beta};
    case kClay:
    case kClayShale: return {P::Cohesion, P::Blows};
    case kStrongRockSideOrBase:
    case kStrongRockSideAndBase:
    case kWeakRock: return {P::RockStrength};
    case kDecomposedRock: return {P::Blows};
    case kGravellySand:
    case kGravel: return {P::Blows, P::SideCoefficient};
    case kCfaSand: return {P::Blows, P::Qc, P::FrictionAngle, P::SideCoefficient};
    case kCfaClay: return {P::Cohesion, P::Qc, P::Blows};
    default: return {};
  }
}

// A parameter cell as a number, whether the column holds reals or whole
// numbers (blow counts).
long double CellNumber(const TGridTable& table, int column, int row) {
  const TData* cell = table.GetData(column, row);
  return dynamic_cast<const TFloatColumn*>(table.GetColumn(column)) != nullptr ? cell->Float() : cell->Int();
}

QString CheckLayerStrength(const TProgramData& data) {
  const TProjectTables& tables = data.Tables();
  for (int row = 0; row < tables.LayerCount(); ++row) {
    const int kind = tables.LayerKind(row);
    const TGridTable* params = tables.LayerParams(row);
    if (params == nullptr) continue;
    QStringList zero;
    bool any = false;
    for (const Parameter p : StrengthInputs(kind)) {
      const int column = parameterColumn(kind, p);
      if (column < 0 || column >= params->ColCount()) continue;
      if (CellNumber(*params, column, kTopRow) != 0 || CellNumber(*params, column, kBottomRow) != 0) any = true;
      zero << params->GetColumn(column)->Heading().join(QLatin1Char(' ')).simplified();
    }
    if (any || zero.isEmpty()) continue;
    const QString layer = QString::number(row + 1);
    return "Layer " + layer + " (" + SoilKindName(kind) + ") has no strength: " + zero.join(QStringLiteral(", ")) +
           (zero.size() > 1 ? QStringLiteral(" are all") : QStringLiteral(" is")) +
           " 0 at its top and bottom,\rso its side and base resistance would be 0." + "\r" + "Please check layer " +
           layer;
  }
  return {};
}

QString CheckMultipleLengths(const TProgramData& data, const QString& L) {
  if (data.IPENT != 1) return {};
  const long double minimum = 6 * data.DSTART + data.TOPLENG + data.BS;
  if (AtLeast(data.PD, minimum)) return {};
  return QStringLiteral("Minimum Depth for Mutiple Shaft Lengths should be ") + "\r" +
         "at least six shaft diameters plus exclusion zone" + "\r" + "to perform analysis. " + "\r" +
         "Defined maximum length: " + Num(data.PD) + " " + L + "\r" +
         "is smaller than minimum required: " + Num(minimum) + " " + L + "\r" + "Please check !";
}

}  // namespace

QString LrfdFactorWarning(const TProgramData& data) {
  if (data.NLRFD != kLrfd) return {};
  const TProjectTables& tables = data.Tables();
  const TGridTable& D = *tables.D;
  QStringList layers;
  for (int row = 0; row < tables.LayerCount(); ++row) {
    QStringList factors;
    if (const long double side = D.GetFloatValue(lcLrfdSide, row); side >= 1) factors << "side " + Num(side);
    // Uplift has no base resistance: its tip factor is not used.
    if (const long double tip = D.GetFloatValue(lcLrfdBase, row); tip >= 1 && data.KCYCL != kUplift)
      factors << "tip " + Num(tip);
    if (!factors.isEmpty())
      layers << "Layer " + QString::number(row + 1) + " (" + SoilKindName(tables.LayerKind(row)) +
                    "): " + factors.join(QStringLiteral(", "));
  }
  if (layers.isEmpty()) return {};
  return QStringLiteral(
             "These LRFD resistance factors are not below 1, so the factored resistance of their "
             "layers is not reduced from the nominal one:\r") +
         layers.join(QLatin1Char('\r')) + "\rDo you want to run the analysis with them?";
}

QString SeriesLimitWarning(const TProgramData& data) {
  const QString L = data.fUnits == kSIUnits ? QStringLiteral(" m") : QStringLiteral(" ft");
  QStringList said;
  const auto say = [&](const QString& rule, const SeriesSpan& s, int kept) {
    said << rule + ": of the " + QString::number(s.count) + (s.count >= kSeriesCountLimit ? " or more" : "") +
                " asked for, " + Num(s.first) + " to " + Num(s.at(kept - 1)) + L + " are analysed, " + Num(s.at(kept)) +
                (s.count - kept > 1 ? " to " + Num(s.at(s.count - 1)) : QString()) + L + " not.";
  };
  if (data.METHOD != kFindLengthForLoad && (data.IPENT > 0 || data.IChart > 0)) {
    // The engine raises the shortest length of a series to six diameters
    // plus the lengths without side resistance.
    const float shortest = 6.0f * float(data.DSTART) + float(data.TOPLENG) + float(data.BS);
    const SeriesSpan asked = fallingSeries(float(data.PD), float(data.PDMIN), float(data.PDINCR));
    const SeriesSpan lengths = fallingSeries(float(data.PD), std::max(float(data.PDMIN), shortest), float(data.PDINCR));
    if (lengths.count < asked.count && lengths.count > 0)
      say("The shortest length of a series is six diameters plus the exclusion zones, " + Num(shortest) + L, asked,
          lengths.count);
    if (lengths.count > kMaxLengthVariations)
      say(QStringLiteral("A series takes at most %1 shaft lengths").arg(kMaxLengthVariations), lengths,
          kMaxLengthVariations);
  }
  if (data.METHOD != kFindLengthForLoad && data.IChart > 0) {
    const SeriesSpan diameters = risingSeries(float(data.DSTART), float(data.DIALIM), float(data.DIAMINCR));
    if (diameters.count > kMaxChartDiameters)
      say(QStringLiteral("A design chart takes at most %1 diameters for each length").arg(kMaxChartDiameters),
          diameters, kMaxChartDiameters);
  }
  if (said.isEmpty()) return {};
  return said.join(QLatin1Char('\r')) + "\rDo you want to run the analysis with the series cut?";
}

namespace {

// The library object and its entry point: one at a time, and none between
// runs.
std::unique_ptr<TDynamicLibrary> gLibrary;

// The windowed program's binding of the engine for the shared run steps:
// TDynamicLibrary, whose own messages the window shows, one library object
// at a time. What the user is told about a refused binding, and what
// happens after the call, is the Run command's or the batch run's.
class TLibraryRunHost : public RunHost {
 public:
  explicit TLibraryRunHost(TRunWindow& window) : fWindow(window) {}

  EngineEntryPoint loadEngine(const std::string& libraryPath, EngineCallResult& result) override {
    using Outcome = EngineCallResult::Outcome;
    if (gLibrary != nullptr) {
      Refused(kReinitializeMessage);
      result.outcome = Outcome::LibraryNotLoaded;
      result.detail = kReinitializeMessage;
      return nullptr;
    }
    gLibrary = std::make_unique<TDynamicLibrary>(QString::fromStdString(libraryPath));
    fOwnsLibrary = true;
    gLibrary->OnMessage = [this](const QString& text) { fWindow.Tell(TRunMessageKind::Plain, text); };
    void* entry = nullptr;
    try {
      gLibrary->Open();
      if (!gLibrary->IsOpen()) {  // told the user already
        result.outcome = Outcome::LibraryNotLoaded;
        return nullptr;
      }
      entry = gLibrary->FindProcedure(kEngineEntryPoint);
    } catch (const EDLLError& e) {
      Refused(kInitializeFailedMessage);
      result.outcome = Outcome::LibraryNotLoaded;
      result.detail = e.Message().toStdString();
      return nullptr;
    }
    if (entry == nullptr) result.outcome = Outcome::EntryPointMissing;
    return reinterpret_cast<EngineEntryPoint>(entry);
  }

  void unloadEngine() override {
    if (!fOwnsLibrary) return;
    gLibrary.reset();
    fOwnsLibrary = false;
  }

 protected:
  // The library could not be bound: `message` says why.
  virtual void Refused(const char* message) { (void)message; }
  TRunWindow& fWindow;

 private:
  bool fOwnsLibrary = false;
};

// The Run command: messages, the wait cursor and the plot data.
class TWindowRunHost : public TLibraryRunHost {
 public:
  TWindowRunHost(TRunWindow& window, TRunState& state, const QString& plotFile, const QString& notesFile)
      : TLibraryRunHost(window), fState(state), fPlotFile(plotFile), fNotesFile(notesFile) {}

  void beforeCall() override { fWindow.SetWaitCursor(true); }
  void afterCall() override { fWindow.SetWaitCursor(false); }

  void engineReturned(int status) override {
    // A run that ends well still names the engine's warnings: tables that
    // stop above their length, inputs that take resistance away, a bell in
    // cohesionless soil, a top stress above the concrete strength.
    const QStringList notes = status >= kFirstFailureStatus ? FailureNotes(fNotesFile) : WarningNotes(fNotesFile);
    fWindow.Tell(TRunMessageKind::Information, CompletionMessage(status, notes));
    fState.ShowOutput = false;
    fState.showtzcurves = false;
    fState.showloadcurves = false;
    if (QFileInfo::exists(fPlotFile)) fState.ShowOutput = fWindow.ReadPlotData(fPlotFile, true);
    fWindow.CheckSpeedButtons();
  }

 protected:
  void Refused(const char* message) override { fWindow.Tell(TRunMessageKind::Information, message); }

 private:
  TRunState& fState;
  QString fPlotFile;
  QString fNotesFile;
};

// The user's number format as it was before the run, whatever happens in it.
class TUserNumberFormatKept {
 public:
  TUserNumberFormatKept() : fSaved(QLocale()) {}
  ~TUserNumberFormatKept() { QLocale::setDefault(fSaved); }
  TUserNumberFormatKept(const TUserNumberFormatKept&) = delete;
  TUserNumberFormatKept& operator=(const TUserNumberFormatKept&) = delete;

 private:
  QLocale fSaved;
};

}  // namespace

QString CheckDataMessage(const TProgramData& data) {
  const QString L = data.fUnits == kSIUnits ? QStringLiteral(" m") : QStringLiteral(" ft");
  for (const QString& message : {CheckLayerThickness(data, L), CheckProfileDepth(data, L), CheckDiscontinuities(data),
                                 CheckLayerStrength(data), CheckMultipleLengths(data, L)})
    if (!message.isEmpty()) return message;
  return {};
}

QString CompletionMessage(int status, const QStringList& notes) {
  QString text = status == 0 ? QStringLiteral("Computations are completed.")
                             : QStringLiteral("Computations are completed, but there may be errors.");
  for (const QString& line : notes) text += "\r" + line;
  return text + "\r" + "Please, check output file for results or error messages.";
}

namespace {

// The lines of a run-notes file that hold text, trimmed.
QStringList NoteLines(const QString& notesFile) {
  QFile file(notesFile);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QStringList lines;
  for (const QByteArray& raw : file.readAll().split('\n')) {
    const QString line = QString::fromLatin1(raw).trimmed();
    if (!line.isEmpty()) lines << line;
  }
  return lines;
}

}  // namespace

QStringList FailureNotes(const QString& notesFile) {
  const QStringList all = NoteLines(notesFile);
  QStringList marked;
  for (const QString& line : all)
    if (line.startsWith(QLatin1String("***"))) marked << line;
  if (!marked.isEmpty()) return marked;
  return all.mid(std::max<qsizetype>(0, all.size() - kFailureNoteLines));
}

QStringList WarningNotes(const QString& notesFile) {
  QStringList found;
  for (const QString& line : NoteLines(notesFile))
    if (line.startsWith(QLatin1String(kWarningNoteMark))) found << line;
  // A design chart may give many: the first few, then how many more.
  if (found.size() > kFailureNoteLines) {
    const qsizetype more = found.size() - kFailureNoteLines;
    found = found.mid(0, kFailureNoteLines);
    found << QStringLiteral("... and %1 more warnings: see the run notes").arg(more);
  }
  return found;
}

QString EngineLibraryPath() {
  return QDir(QString::fromStdString(programDirectory())).filePath(QString::fromLatin1(kEngineLibraryName));
}

void RunAnalysis(TRunWindow& window, TRunState& state, const QString& libraryPath) {
  // 1-3: save, then check.
  state.filesaved = true;
  try {
    window.SaveForRun();
  } catch (const std::exception& e) {
    // The file on disk is not the project on the screen: running it would
    // give results of other input.
    const auto* ours = dynamic_cast<const Exception*>(&e);
    window.Tell(TRunMessageKind::Plain, QString::fromLatin1(kSaveFailedMessage) + "\r" +
                                            (ours != nullptr ? ours->Message() : QString::fromLocal8Bit(e.what())));
    return;
  }
  TProgramData& data = window.Project();
  if (!state.filesaved || data.FileName == QLatin1String(kNewProjectName)) return;
  if (const QString problem = CheckDataMessage(data); !problem.isEmpty()) {
    window.Tell(TRunMessageKind::Warning, problem);
    return;
  }
  for (const QString& warning : {LrfdFactorWarning(data), SeriesLimitWarning(data)})
    if (!warning.isEmpty() && !window.Confirm(warning)) return;

  // 4-13: the engine sees "." whatever the user's format (it never reads
  // the locale); the user's format is the same afterwards.
  TUserNumberFormatKept keepNumberFormat;
  const QFileInfo project(data.FileName);
  const QString projectFolder = project.absolutePath();
  const QString projectPath = project.absoluteFilePath();
  const QDir folder(projectFolder);
  TWindowRunHost host(window, state, folder.filePath(project.completeBaseName() + ".px9p"),
                      folder.filePath(project.completeBaseName() + ".px9r"));
  const EngineCallResult result =
      runEngine(projectPath.toStdString(), projectFolder.toStdString(), libraryPath.toStdString(), host);
  using Outcome = EngineCallResult::Outcome;
  const QString detail = QString::fromStdString(result.detail);
  if (result.outcome == Outcome::PathNotFramed)
    window.Tell(TRunMessageKind::Warning,
                "The project \"" + projectPath + "\" cannot be analysed under this name: " + detail +
                    ".\rSave it under a shorter name without line breaks or control characters.");
  if (result.outcome == Outcome::RunFileNotWritten)
    window.Tell(TRunMessageKind::Plain, "Cannot create file \"" + detail + "\"");
  if (result.outcome == Outcome::WorkDirFailed)
    window.Tell(TRunMessageKind::Plain, "Cannot open the folder \"" + detail + "\"");
  if (result.outcome == Outcome::Ran) window.HideAll();

  // 14: the project's folder is the current one and the one offered next.
  QDir::setCurrent(projectFolder);
  state.CurDir = projectFolder;
}

TBatchEngineCall RunEngineForBatch(TRunWindow& window, const QString& projectPath, const QString& libraryPath) {
  // The batch run tells nothing itself: its log says how the file went.
  TLibraryRunHost host(window);
  TUserNumberFormatKept keepNumberFormat;
  const QFileInfo project(projectPath);
  const EngineCallResult result = runEngine(project.absoluteFilePath().toStdString(),
                                            project.absolutePath().toStdString(), libraryPath.toStdString(), host);
  TBatchEngineCall call;
  call.bound = result.outcome == EngineCallResult::Outcome::Ran;
  call.reinitialize = result.detail == kReinitializeMessage;
  call.status = result.status;
  return call;
}

}  // namespace pylox
