// The menus and toolbar of the main window, and the rules that enable them.
// The rules are plain functions of the project and the result state, so the
// window applies them and tests check them without a window.
#pragma once

#include <QString>

#include <array>

class QAction;
class QMainWindow;
class QMenu;

namespace pylox {

// Windows opened from the main window. Each exists at most once; a kind
// without a registered factory has its commands shown disabled.
enum class TChildKind {
  Title,
  DrilledShaft,
  CFAPile,
  SoilLayers,
  FactorOfSafety,
  ShaftLength,
  DesignLoad,
  WaterTable,
  MultipleLengths,
  DesignCharts,
  ControlOptions,
  ElevationView,
  View3D,
  BatchRun,
  Graph,   // one per graph, by graph number 1..26
  Export,
};

constexpr int kGraphCount = 26;
constexpr int kRecentItems = 10;
constexpr int kWindowItems = 50;

struct TMainActions {
  // &File
  QMenu* FileMenu = nullptr;
  QAction* FileNew = nullptr;
  QAction* FileOpen = nullptr;
  QAction* FileSave = nullptr;
  QAction* FileSaveAs = nullptr;
  std::array<QAction*, kRecentItems> Recent{};
  QAction* RecentSeparator = nullptr;
  QAction* FileExit = nullptr;
  // Da&ta
  QMenu* DataMenu = nullptr;
  QAction* DataTitle = nullptr;
  QMenu* UnitsMenu = nullptr;
  QAction* UnitsEnglish = nullptr;
  QAction* UnitsSI = nullptr;
  QMenu* DesignMethodMenu = nullptr;
  QAction* MethodASD = nullptr;
  QAction* MethodLRFD = nullptr;
  QMenu* ShaftTypeMenu = nullptr;
  QAction* DrilledShaft = nullptr;
  QAction* CFAPile = nullptr;
  QAction* SoilLayers = nullptr;
  QAction* FactorOfSafety = nullptr;
  QMenu* ComputationMethodsMenu = nullptr;
  QAction* SpecifyLength = nullptr;
  QAction* SpecifyLoad = nullptr;
  QAction* WaterTable = nullptr;
  QAction* MultipleLengths = nullptr;
  QAction* DesignCharts = nullptr;
  QAction* ControlOptions = nullptr;
  // &Computation
  QMenu* ComputationMenu = nullptr;
  QAction* Run = nullptr;
  QAction* ViewInput = nullptr;
  QAction* ViewNotes = nullptr;
  QAction* ViewOutput = nullptr;
  QAction* ViewElevation = nullptr;
  QAction* View3D = nullptr;
  QAction* BatchSeparator = nullptr;
  QAction* BatchRun = nullptr;
  // &Graphics: graphs 1..26 (index 0..25), then the export
  QMenu* GraphicsMenu = nullptr;
  std::array<QAction*, kGraphCount> Graphs{};
  QAction* ExportExcel = nullptr;
  // &Window
  QMenu* WindowMenu = nullptr;
  QAction* Cascade = nullptr;
  QAction* Tile = nullptr;
  QAction* ArrangeIcons = nullptr;
  QAction* WindowSeparator = nullptr;
  std::array<QAction*, kWindowItems> WindowItems{};
  // &Help
  QMenu* HelpMenu = nullptr;
  QAction* UsersManual = nullptr;
  QAction* TechnicalManual = nullptr;
  QAction* About = nullptr;

  // Toolbar buttons (their hints are their tool tips)
  QAction* tbNew = nullptr;
  QAction* tbOpen = nullptr;
  QAction* tbSave = nullptr;
  QAction* tbTitle = nullptr;
  QAction* tbDrilledShaft = nullptr;
  QAction* tbCFAPile = nullptr;
  QAction* tbSoilLayers = nullptr;
  QAction* tbFactorOfSafety = nullptr;
  QAction* tbRun = nullptr;
  QAction* tbViewOutput = nullptr;
  QAction* tbSoilProfile = nullptr;
  QAction* tb3DView = nullptr;
  // The graph buttons: tbGraphs[i] shows graph i + 1 (1..16).
  std::array<QAction*, 16> tbGraphs{};
};

// Data menu enabling when it opens.
struct TDataMenuStates {
  bool FactorOfSafetyEnabled = false;
  bool MultipleLengthsEnabled = false;
  bool MultipleLengthsChecked = false;
  bool DesignChartsEnabled = false;
  bool DesignChartsChecked = false;
};
TDataMenuStates DataMenuStates(int NLRFD, int METHOD, int IPENT, int IChart);

// What the result commands depend on.
struct TResultInputs {
  bool ShowOutput = false;
  bool PlotFileExists = false;
  bool ReportExists = false;
  bool showtzcurves = false;
  bool showloadcurves = false;
  int ID2 = 0;
  int PrintTZCurves = 0;
  int ExtraTzCurves = 0;  // curves in the additional t-z graph
};
// Whether graph n (1..26) may be shown; ViewOutput for "View Output".
struct TResultStates {
  bool ViewOutput = false;
  std::array<bool, kGraphCount + 1> Graph{};  // index 1..26
};
// The rules of CheckSpeedButtons and of the Graphics menu (design charts
// aside, which depend on IChart and NPOINTPD: DesignChartStates).
TResultStates ResultStates(const TResultInputs& in);

// Graphics menu design-chart item k (1..10): visible and enabled exactly when
// IChart is 1 and k <= NPOINTPD.
bool DesignChartItemShown(int k, int IChart, int NPOINTPD);

// Builds every menu and the toolbar of `window` (a QMainWindow) into `a`.
void BuildMainCommands(QMainWindow& window, TMainActions& a);

}  // namespace pylox
