/*
 * Builds the main window's menus and toolbar, wires each command to a TMainForm handler, and
 * refreshes enabled, checked and visible states each time a menu opens. The free functions
 * DataMenuStates, ResultStates and DesignChartItemShown hold the enabling rules as plain inputs
 * and outputs, and the aboutToShow handlers feed them the current project data and run state.
 * BuildMainCommands fills TMainActions and must run before ConnectCommands, which reads those
 * pointers. Placeholder actions for recent files, open windows and design charts are made hidden
 * once, then shown and captioned per opening. Handlers of toolbar commands commit the active input
 * window before they act.
 */
#include "frontend/ui/MainCommands.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStyle>
#include <QToolBar>

#include "frontend/components/Misc.h"
#include "frontend/project/DataUnit.h"
#include "frontend/project/ProjectTables.h"
#include "frontend/ui/Main.h"
#include "frontend/ui/Prompts.h"
#include "frontend/ui/TextWindow.h"

namespace pylox {

// ---------------------------------------------------------------------------
// Rules

TDataMenuStates DataMenuStates(int NLRFD, int METHOD, int IPENT, int IChart) {
  // Any field not set below keeps the struct's own default, which is what the early return relies
  // on.
  TDataMenuStates s;
  // The factor-of-safety dialog applies only to ASD, so an LRFD project never enables it.
  s.FactorOfSafetyEnabled = NLRFD == kAsd;
  if (METHOD == kFindLengthForLoad) return s;  // both series commands disabled
  // Multiple lengths and design charts exclude each other: each is enabled only while the other is
  // off. With IPENT=1 and IChart=0, MultipleLengths is checked and enabled, and DesignCharts is
  // unchecked and disabled.
  s.MultipleLengthsChecked = IPENT != 0;
  s.MultipleLengthsEnabled = IChart == 0;
  s.DesignChartsChecked = IChart != 0;
  s.DesignChartsEnabled = IPENT == 0;
  return s;
}

// Graph slots are 1-based, so Graph[n] matches the graph numbered n in kGraphItems, and slot 0 is
// never set. Only slots 1 to 16 are decided here; the design charts are handled by
// DesignChartItemShown.
TResultStates ResultStates(const TResultInputs& in) {
  TResultStates s;
  s.ViewOutput = in.ReportExists;
  // Every graph needs both the output flag of the run and the plot file; the report alone only
  // enables ViewOutput.
  const bool R = in.ShowOutput && in.PlotFileExists;
  for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9}) s.Graph[n] = R;
  // The upper- and lower-bound settlement graphs and their combined plot depend on ID2 being
  // nonzero.
  for (int n : {10, 11, 12}) s.Graph[n] = R && in.ID2 != 0;
  for (int n : {13, 14}) s.Graph[n] = R && in.showtzcurves;
  // Additional t-z curves need PrintTZCurves exactly 1 and at least one extra curve.
  // PrintTZCurves=1 with ExtraTzCurves=0 leaves graph 15 disabled.
  s.Graph[15] = R && in.PrintTZCurves == 1 && in.ExtraTzCurves > 0;
  s.Graph[16] = R && in.showloadcurves;
  return s;
}

// A design chart k (1-based) is shown only when charts are on with IChart exactly 1 and k lies
// within the NPOINTPD movements given. IChart=1 with NPOINTPD=3 shows charts 1 to 3 and hides 4 to
// 10.
bool DesignChartItemShown(int k, int IChart, int NPOINTPD) { return IChart == 1 && k <= NPOINTPD; }

// ---------------------------------------------------------------------------
// Building

namespace {

// A toolbar picture: a short label on a coloured tile.
QIcon GlyphIcon(const QString& glyph, const QColor& tile) {
  // Drawn at 48 px and scaled down by the toolbar's 24 px icon size, which keeps the text smooth.
  QPixmap pixmap(48, 48);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(tile.darker(150));
  p.setBrush(tile);
  p.drawRoundedRect(QRectF(2, 2, 44, 44), 7, 7);
  QFont font = QApplication::font();
  font.setBold(true);
  // Longer labels get smaller type so they fit the tile: one or two characters at 20 px, three
  // (such as "tz+") at 15 px, more at 12 px.
  font.setPixelSize(glyph.size() <= 2 ? 20 : glyph.size() == 3 ? 15 : 12);
  p.setFont(font);
  p.setPen(Qt::white);
  p.drawText(QRectF(0, 0, 48, 48), Qt::AlignCenter, glyph);
  return QIcon(pixmap);
}

// An empty shortcut, the default, leaves the action without one.
QAction* Add(QMenu* menu, const QString& text, const QKeySequence& shortcut = {}) {
  QAction* a = menu->addAction(text);
  if (!shortcut.isEmpty()) a->setShortcut(shortcut);
  return a;
}

// The tag stored in data() is the value the triggered handler passes on. The group, exclusive by
// Qt's default, makes choosing one item uncheck the others.
QAction* Radio(QMenu* menu, QActionGroup* group, const QString& text, int tag) {
  QAction* a = menu->addAction(text);
  a->setCheckable(true);
  a->setData(tag);
  group->addAction(a);
  return a;
}

// The hint is used as the action's text, tooltip and status-bar tip all at once.
QAction* Button(QToolBar* bar, const QString& hint, const QIcon& icon) {
  QAction* a = bar->addAction(icon, hint);
  a->setToolTip(hint);
  a->setStatusTip(hint);
  return a;
}

// One row per graph command. Rows without a toolbar button leave hint and glyph null.
struct TGraphItem {
  const char* caption;
  const char* hint;   // of its toolbar button, when it has one
  const char* glyph;
};
// Graphs 1..26 in menu order.
constexpr TGraphItem kGraphItems[kGraphCount] = {
    {"Ultimate &Skin Friction vs Depth", "Skin Friction Plot (Ultimate)", "Qs"},
    {"Ultimate &Tip Resistance vs Depth", "Tip Resistance Plot (Ultimate)", "Qb"},
    {"Ultimate Total &Capacity vs Depth", "Total Capacity Plot (Ultimate)", "Qt"},
    {"C&ombined Plots vs Depth (initial diameter)", "Combined Plot (Ultimate)", "Q+"},
    {"ASD/LRFD Skin Friction vs Depth ", "Skin Friction Plot (LRFD/ASD)", "Rs"},
    {"ASD/LRFD Tip Resistance vs Depth ", "Tip Resistance Plot (LRFD/ASD)", "Rb"},
    {"ASD/LRFD Total Capacity vs Depth", "Total Capacity Plot (LRFD/ASD)", "Rt"},
    {"Combined Plots vs Depth (initial diameter)", "Combined Plot (LRFD/ASD)", "R+"},
    {"Axial Load vs Settlement (averaged)", "Load vs. Settlement (averaged)", "Ps"},
    {"Axial Load vs Settlement (upper bound)", "Load vs. Settlement (upper bound)", "Pu"},
    {"Axial Load vs Settlement (lower bound)", "Load vs. Settlement (lower bound)", "Pl"},
    {"Combined Plots of Load vs Settlement (initial diameter)", "Load vs. Settlement (Combine)", "P+"},
    {"t-z curves (averaged, initial diameter)", "t-z curves", "tz"},
    {"Q-w curves (averaged)", "Q-w curves", "Qw"},
    {"Additional t-z curves (averaged, initial diameter)", "Additional t-z curves", "tz+"},
    {"Load Distribution (averaged, initial diameter)", "Load Distribution", "LD"},
    {"Design Chart (0.1-inch movement)", nullptr, nullptr},
    {"Design Chart (0.25-inch movement)", nullptr, nullptr},
    {"Design Chart (0.5-inch movement)", nullptr, nullptr},
    {"Design Chart (0.75-inch movement)", nullptr, nullptr},
    {"Design Chart (1-inch movement)", nullptr, nullptr},
    {"Design Chart (1-inch movement)", nullptr, nullptr},
    {"Design Chart (1-inch movement)", nullptr, nullptr},
    {"Design Chart (1-inch movement)", nullptr, nullptr},
    {"Design Chart (1-inch movement)", nullptr, nullptr},
    {"Design Chart (1-inch movement)", nullptr, nullptr},
};

}  // namespace

// Every QAction, menu and group created here is owned by the window, its menus or its toolbar, so
// TMainActions holds non-owning pointers.
void BuildMainCommands(QMainWindow& window, TMainActions& a) {
  QMenuBar* bar = window.menuBar();
  QStyle* style = window.style();

  a.FileMenu = bar->addMenu(QStringLiteral("&File"));
  a.FileNew = Add(a.FileMenu, QStringLiteral("&New"), QKeySequence(QStringLiteral("Ctrl+N")));
  a.FileOpen = Add(a.FileMenu, QStringLiteral("&Open..."), QKeySequence(QStringLiteral("Ctrl+O")));
  a.FileSave = Add(a.FileMenu, QStringLiteral("&Save"), QKeySequence(QStringLiteral("Ctrl+S")));
  a.FileSaveAs = Add(a.FileMenu, QStringLiteral("Save &As..."));
  // Recent-file slots start hidden and empty; FileMenuShow captions and reveals as many as the
  // settings list holds.
  for (QAction*& item : a.Recent) {
    item = a.FileMenu->addAction(QString());
    item->setVisible(false);
  }
  a.RecentSeparator = a.FileMenu->addSeparator();
  a.RecentSeparator->setVisible(false);
  a.FileExit = Add(a.FileMenu, QStringLiteral("E&xit"));

  a.DataMenu = bar->addMenu(QStringLiteral("Da&ta"));
  a.DataTitle = Add(a.DataMenu, QStringLiteral("&Title"));
  a.UnitsMenu = a.DataMenu->addMenu(QStringLiteral("&Units"));
  // Each radio group is parented to its submenu, which owns it.
  auto* units = new QActionGroup(a.UnitsMenu);
  a.UnitsEnglish = Radio(a.UnitsMenu, units, QStringLiteral("&English Units (lbs, ft, in)"), kEnglishUnits);
  a.UnitsSI = Radio(a.UnitsMenu, units, QStringLiteral("&SI Units (kN, m)"), kSIUnits);
  a.DesignMethodMenu = a.DataMenu->addMenu(QStringLiteral("Design Method (ASD or LRFD)"));
  auto* method = new QActionGroup(a.DesignMethodMenu);
  a.MethodASD = Radio(a.DesignMethodMenu, method, QStringLiteral("ASD (Allowable Stress Design)"), kAsd);
  a.MethodLRFD = Radio(a.DesignMethodMenu, method, QStringLiteral("LRFD (Load Resistance Factor Design)"), kLrfd);
  a.ShaftTypeMenu = a.DataMenu->addMenu(QStringLiteral("&Drilled-Shaft/CFA PIle Properties"));
  auto* shaft = new QActionGroup(a.ShaftTypeMenu);
  // Shaft type tags are 0 for a drilled shaft and 1 for a CFA pile, the values compared with
  // CFAPile elsewhere.
  a.DrilledShaft = Radio(a.ShaftTypeMenu, shaft, QStringLiteral("Drilled-Shaft Properties"), 0);
  a.CFAPile = Radio(a.ShaftTypeMenu, shaft, QStringLiteral("CFA Pile Properties"), 1);
  a.SoilLayers = Add(a.DataMenu, QStringLiteral("Soil &Layer Data"));
  a.FactorOfSafety = Add(a.DataMenu, QStringLiteral("&Factor of Safety (Allowable Stress Design)"));
  a.ComputationMethodsMenu = a.DataMenu->addMenu(QStringLiteral("&Computation Methods"));
  auto* control = new QActionGroup(a.ComputationMethodsMenu);
  a.SpecifyLength = Radio(a.ComputationMethodsMenu, control, QStringLiteral("Specify the shaft length"), kAnalyseLength);
  a.SpecifyLoad = Radio(a.ComputationMethodsMenu, control, QStringLiteral("Specify the design load"), kFindLengthForLoad);
  a.WaterTable = Add(a.DataMenu, QStringLiteral("&Water Table"));
  a.MultipleLengths = Add(a.DataMenu, QStringLiteral("Evaluate Multiple Shaft Lengths"));
  // The two series commands are checkable so that DataMenuShow can show whether each is in use.
  a.MultipleLengths->setCheckable(true);
  a.DesignCharts = Add(a.DataMenu, QStringLiteral("ASD/LRFD Design Charts"));
  a.DesignCharts->setCheckable(true);
  a.ControlOptions = Add(a.DataMenu, QStringLiteral("Control &Options..."));

  a.ComputationMenu = bar->addMenu(QStringLiteral("&Computation"));
  a.Run = Add(a.ComputationMenu, QStringLiteral("&Run Analysis"));
  a.ComputationMenu->addSeparator();
  a.ViewInput = Add(a.ComputationMenu, QStringLiteral("View I&nput Text"));
  a.ViewNotes = Add(a.ComputationMenu, QStringLiteral("View &Processor-Run Notes"));
  a.ViewOutput = Add(a.ComputationMenu, QStringLiteral("View &Output Text"));
  a.ComputationMenu->addSeparator();
  a.ViewElevation = Add(a.ComputationMenu, QStringLiteral("&View Shaft Elevation"));
  a.View3D = Add(a.ComputationMenu, QStringLiteral("3D View"));
  // The separator is kept so that ComputationMenuShow can hide it together with the batch command.
  a.BatchSeparator = a.ComputationMenu->addSeparator();
  a.BatchRun = Add(a.ComputationMenu, QStringLiteral("Multi-File Analysis (Batch Run)"));

  a.GraphicsMenu = bar->addMenu(QStringLiteral("&Graphics"));
  for (int i = 0; i < kGraphCount; ++i) {
    // Separators split the graphs into groups of four starting at indices 4, 8 and 12, with the
    // design charts from index 16 on.
    if (i == 4 || i == 8 || i == 12 || i == 16) a.GraphicsMenu->addSeparator();
    a.Graphs[i] = Add(a.GraphicsMenu, QString::fromLatin1(kGraphItems[i].caption));
  }
  a.GraphicsMenu->addSeparator();
  a.ExportExcel = Add(a.GraphicsMenu, QStringLiteral("Export Plots to Excel"));

  a.WindowMenu = bar->addMenu(QStringLiteral("&Window"));
  a.Cascade = Add(a.WindowMenu, QStringLiteral("&Cascade"));
  a.Tile = Add(a.WindowMenu, QStringLiteral("&Tile"));
  a.ArrangeIcons = Add(a.WindowMenu, QStringLiteral("&Arrange Icons"));
  a.WindowSeparator = a.WindowMenu->addSeparator();
  // Window-list slots are filled by WindowMenuShow, which checks the entry of the active window.
  for (QAction*& item : a.WindowItems) {
    item = a.WindowMenu->addAction(QString());
    item->setCheckable(true);
    item->setVisible(false);
  }

  a.HelpMenu = bar->addMenu(QStringLiteral("&Help"));
  a.UsersManual = Add(a.HelpMenu, QStringLiteral("&User's Manual"));
  a.TechnicalManual = Add(a.HelpMenu, QStringLiteral("&Technical Manual"));
  a.HelpMenu->addSeparator();
  a.About = Add(a.HelpMenu, QStringLiteral("&About..."));

  QToolBar* tools = window.addToolBar(QStringLiteral("Commands"));
  tools->setObjectName(QStringLiteral("Commands"));
  tools->setIconSize(QSize(24, 24));
  tools->setMovable(false);
  const QColor data(0x2f, 0x6d, 0xb5), run(0x2e, 0x8b, 0x57), view(0x8a, 0x5a, 0x2b), graph(0x6a, 0x4c, 0x93);
  a.tbNew = Button(tools, QStringLiteral("New File"), style->standardIcon(QStyle::SP_FileIcon));
  a.tbOpen = Button(tools, QStringLiteral("Open File"), style->standardIcon(QStyle::SP_DialogOpenButton));
  a.tbSave = Button(tools, QStringLiteral("Save File"), style->standardIcon(QStyle::SP_DialogSaveButton));
  tools->addSeparator();
  a.tbTitle = Button(tools, QStringLiteral("Title"), GlyphIcon(QStringLiteral("T"), data));
  a.tbDrilledShaft = Button(tools, QStringLiteral("Drilled Shaft Properties"), GlyphIcon(QStringLiteral("DS"), data));
  a.tbCFAPile = Button(tools, QStringLiteral("CFA Pile Properties"), GlyphIcon(QStringLiteral("CFA"), data));
  a.tbDrilledShaft->setCheckable(true);
  a.tbCFAPile->setCheckable(true);
  // The toolbar shaft buttons get their own exclusive group, apart from the menu's group.
  auto* shaftButtons = new QActionGroup(tools);
  shaftButtons->addAction(a.tbDrilledShaft);
  shaftButtons->addAction(a.tbCFAPile);
  a.tbSoilLayers = Button(tools, QStringLiteral("Soil Layer Data"), GlyphIcon(QStringLiteral("SL"), data));
  a.tbFactorOfSafety = Button(tools, QStringLiteral("Factor of Safety (ASD)"), GlyphIcon(QStringLiteral("FS"), data));
  tools->addSeparator();
  a.tbRun = Button(tools, QStringLiteral("Run Data File"), GlyphIcon(QStringLiteral("Run"), run));
  a.tbViewOutput = Button(tools, QStringLiteral("View Output"), GlyphIcon(QStringLiteral("Out"), view));
  a.tbSoilProfile = Button(tools, QStringLiteral("View Soil Profile"), GlyphIcon(QStringLiteral("EL"), view));
  a.tb3DView = Button(tools, QStringLiteral("3D View"), GlyphIcon(QStringLiteral("3D"), view));
  tools->addSeparator();
  // Toolbar graph buttons follow kGraphItems in order, so button i opens the same graph as menu
  // item i and uses that row's hint and glyph.
  for (int i = 0; i < static_cast<int>(a.tbGraphs.size()); ++i)
    a.tbGraphs[i] = Button(tools, QString::fromLatin1(kGraphItems[i].hint),
                           GlyphIcon(QString::fromLatin1(kGraphItems[i].glyph), graph));
}

// ---------------------------------------------------------------------------
// TMainForm: connections and the menus' enabling

void TMainForm::ConnectCommands() {
  // The reference names the fActions member itself, so lambdas capturing it stay valid for the
  // form's lifetime.
  TMainActions& a = fActions;
  // The toolbar's file and run buttons commit the active input window first;
  // the menus do it when they open.
  const auto committed = [this](void (TMainForm::*command)()) {
    // Each wrapper keeps the member-function pointer and calls it on this after the commit.
    return [this, command] {
      CommitActiveChild();  // a refusal is said; the command goes on
      (this->*command)();
    };
  };
  // Menu file commands connect directly, since FileMenuShow already committed when the menu
  // opened.
  connect(a.FileNew, &QAction::triggered, this, &TMainForm::FileNewClick);
  connect(a.FileOpen, &QAction::triggered, this, &TMainForm::FileOpenClick);
  connect(a.FileSave, &QAction::triggered, this, &TMainForm::FileSaveClick);
  connect(a.FileSaveAs, &QAction::triggered, this, &TMainForm::FileSaveAsClick);
  for (int i = 0; i < kRecentItems; ++i)
    connect(a.Recent[i], &QAction::triggered, this, [this, i] { OpenRecentFile(i); });
  connect(a.FileExit, &QAction::triggered, this, &QWidget::close);
  connect(a.tbNew, &QAction::triggered, this, committed(&TMainForm::FileNewClick));
  connect(a.tbOpen, &QAction::triggered, this, committed(&TMainForm::FileOpenClick));
  connect(a.tbSave, &QAction::triggered, this, &TMainForm::FileSaveClick);  // commits itself
  connect(a.tbRun, &QAction::triggered, this, committed(&TMainForm::CompRunClick));
  connect(a.Run, &QAction::triggered, this, &TMainForm::CompRunClick);

  for (QAction* item : {a.UnitsEnglish, a.UnitsSI})
    connect(item, &QAction::triggered, this, [this, item] { SetUnitSystem(item->data().toInt()); });
  for (QAction* item : {a.MethodASD, a.MethodLRFD})
    connect(item, &QAction::triggered, this, [this, item] { SetDesignMethod(item->data().toInt()); });
  for (QAction* item : {a.DrilledShaft, a.CFAPile, a.tbDrilledShaft, a.tbCFAPile})
    connect(item, &QAction::triggered, this, [this, item, &a] {
      // CFA is chosen by which action fired, so menu and toolbar give the same values 1 and 0 as
      // the radio tags.
      SetShaftType(item == a.CFAPile || item == a.tbCFAPile ? 1 : 0);
    });
  for (QAction* item : {a.SpecifyLength, a.SpecifyLoad})
    connect(item, &QAction::triggered, this, [this, item] { SetDesignControl(item->data().toInt()); });

  // Menu items and toolbar buttons that open the same child window are listed in pairs against one
  // kind.
  const std::pair<QAction*, TChildKind> children[] = {
      {a.DataTitle, TChildKind::Title},          {a.tbTitle, TChildKind::Title},
      {a.SoilLayers, TChildKind::SoilLayers},    {a.tbSoilLayers, TChildKind::SoilLayers},
      {a.FactorOfSafety, TChildKind::FactorOfSafety}, {a.tbFactorOfSafety, TChildKind::FactorOfSafety},
      {a.WaterTable, TChildKind::WaterTable},    {a.MultipleLengths, TChildKind::MultipleLengths},
      {a.DesignCharts, TChildKind::DesignCharts}, {a.ControlOptions, TChildKind::ControlOptions},
      {a.ViewElevation, TChildKind::ElevationView}, {a.tbSoilProfile, TChildKind::ElevationView},
      {a.View3D, TChildKind::View3D},            {a.tb3DView, TChildKind::View3D},
      {a.BatchRun, TChildKind::BatchRun},        {a.ExportExcel, TChildKind::Export},
  };
  for (const auto& [item, kind] : children) {
    // Copied out because a structured binding cannot be captured by a lambda before C++20.
    const TChildKind k = kind;
    connect(item, &QAction::triggered, this, [this, k] { OpenChild(k); });
  }
  for (int i = 0; i < kGraphCount; ++i)
    connect(a.Graphs[i], &QAction::triggered, this, [this, i] { OpenChild(TChildKind::Graph, i + 1); });
  for (int i = 0; i < static_cast<int>(a.tbGraphs.size()); ++i)
    connect(a.tbGraphs[i], &QAction::triggered, this, [this, i] { OpenChild(TChildKind::Graph, i + 1); });

  connect(a.ViewInput, &QAction::triggered, this, [this] { ViewTextFile(Data().FileName); });
  connect(a.ViewNotes, &QAction::triggered, this, [this] { ViewTextFile(ResultFile(".px9r")); });
  connect(a.ViewOutput, &QAction::triggered, this, [this] { ViewTextFile(ResultFile(".px9o")); });
  connect(a.tbViewOutput, &QAction::triggered, this, [this] { ViewTextFile(ResultFile(".px9o")); });

  connect(a.Cascade, &QAction::triggered, this, &TMainForm::CascadeChildren);
  connect(a.Tile, &QAction::triggered, this, &TMainForm::TileChildren);
  connect(a.ArrangeIcons, &QAction::triggered, this, &TMainForm::ArrangeIcons);
  for (int i = 0; i < kWindowItems; ++i)
    connect(a.WindowItems[i], &QAction::triggered, this, [this, i] {
      // The list is read again on trigger, since windows may have closed after the menu was built;
      // a stale index does nothing.
      const QList<QMdiSubWindow*> windows = fMdiArea->subWindowList();
      if (i >= windows.size()) return;
      windows[i]->showNormal();
      fMdiArea->setActiveSubWindow(windows[i]);
    });

  connect(a.UsersManual, &QAction::triggered, this, [this] { OpenManual(QStringLiteral("Pylox 2023 Users Manual.pdf")); });
  connect(a.TechnicalManual, &QAction::triggered, this,
          [this] { OpenManual(QStringLiteral("Pylox 2023 Technical Manual.pdf")); });

  // These handlers recompute the states on every opening rather than tracking each change.
  connect(a.FileMenu, &QMenu::aboutToShow, this, &TMainForm::FileMenuShow);
  connect(a.DataMenu, &QMenu::aboutToShow, this, &TMainForm::DataMenuShow);
  connect(a.ComputationMenu, &QMenu::aboutToShow, this, &TMainForm::ComputationMenuShow);
  connect(a.GraphicsMenu, &QMenu::aboutToShow, this, &TMainForm::GraphicsMenuShow);
  connect(a.WindowMenu, &QMenu::aboutToShow, this, &TMainForm::WindowMenuShow);
  connect(a.HelpMenu, &QMenu::aboutToShow, this, &TMainForm::HelpMenuShow);
  // Any units value other than SI shows English as checked.
  connect(a.UnitsMenu, &QMenu::aboutToShow, this, [this] {
    (Data().fUnits == kSIUnits ? fActions.UnitsSI : fActions.UnitsEnglish)->setChecked(true);
  });
  connect(a.DesignMethodMenu, &QMenu::aboutToShow, this, [this] {
    // Both items are set because any value other than LRFD counts as ASD.
    fActions.MethodLRFD->setChecked(Data().NLRFD == kLrfd);
    fActions.MethodASD->setChecked(Data().NLRFD != kLrfd);
  });
  connect(a.ShaftTypeMenu, &QMenu::aboutToShow, this, [this] {
    (Data().CFAPile == 1 ? fActions.CFAPile : fActions.DrilledShaft)->setChecked(true);
  });
  connect(a.ComputationMethodsMenu, &QMenu::aboutToShow, this, [this] {
    // Any method other than finding a length for a load shows as specifying the length.
    fActions.SpecifyLoad->setChecked(Data().METHOD == kFindLengthForLoad);
    fActions.SpecifyLength->setChecked(Data().METHOD != kFindLengthForLoad);
  });
}

void TMainForm::FileMenuShow() {
  CommitActiveChild();
  // The current directory is passed so that RecentFileCaption can shorten paths relative to it.
  const QString here = QDir::currentPath();
  const int count = fSettings.NumberPrevFile();
  for (int i = 0; i < kRecentItems; ++i) {
    QAction* item = fActions.Recent[i];
    // Slots past the stored count are hidden, so stale captions never appear.
    item->setVisible(i < count);
    if (i < count) item->setText(RecentFileCaption(i + 1, fSettings.PrevFile[i], here));
  }
  // With no recent files the separator hides too, leaving Exit right after Save As.
  fActions.RecentSeparator->setVisible(count > 0);
}

void TMainForm::DataMenuShow() {
  CommitActiveChild();
  const TProgramData& d = Data();
  const TDataMenuStates s = DataMenuStates(d.NLRFD, d.METHOD, d.IPENT, d.IChart);
  TMainActions& a = fActions;
  // A command is enabled only when the data rule allows it and the child window is available.
  a.FactorOfSafety->setEnabled(s.FactorOfSafetyEnabled && ChildAvailable(TChildKind::FactorOfSafety));
  a.MultipleLengths->setChecked(s.MultipleLengthsChecked);
  a.MultipleLengths->setEnabled(s.MultipleLengthsEnabled && ChildAvailable(TChildKind::MultipleLengths));
  a.DesignCharts->setChecked(s.DesignChartsChecked);
  a.DesignCharts->setEnabled(s.DesignChartsEnabled && ChildAvailable(TChildKind::DesignCharts));
  a.DataTitle->setEnabled(ChildAvailable(TChildKind::Title));
  a.SoilLayers->setEnabled(ChildAvailable(TChildKind::SoilLayers));
  a.WaterTable->setEnabled(ChildAvailable(TChildKind::WaterTable));
  a.ControlOptions->setEnabled(ChildAvailable(TChildKind::ControlOptions));
}

void TMainForm::ComputationMenuShow() {
  CommitActiveChild();
  TMainActions& a = fActions;
  // An untitled project has no input file to show, even if a file of that name happens to exist.
  a.ViewInput->setEnabled(!IsUntitled() && QFileInfo::exists(Data().FileName));
  a.ViewNotes->setEnabled(QFileInfo::exists(ResultFile(".px9r")));
  a.ViewOutput->setEnabled(QFileInfo::exists(ResultFile(".px9o")));
  a.ViewElevation->setEnabled(ChildAvailable(TChildKind::ElevationView));
  a.View3D->setEnabled(ChildAvailable(TChildKind::View3D));
  // The batch run is offered only where batch.in says so (first value 1).
  bool batch = false;
  QFile batchIn(ProgramFile(QStringLiteral("batch.in")));
  if (batchIn.open(QIODevice::ReadOnly)) {
    // simplified() folds all whitespace to single spaces, so a file of "1\n 3" gives the words "1"
    // and "3" and the run is offered. An empty file gives one empty word, whose toInt is 0, so the
    // run stays hidden, as it does when the file cannot be opened.
    const QList<QByteArray> words = batchIn.readAll().simplified().split(' ');
    batch = !words.isEmpty() && words.first().toInt() == 1;
  }
  a.BatchSeparator->setVisible(batch);
  a.BatchRun->setVisible(batch);
  a.BatchRun->setEnabled(ChildAvailable(TChildKind::BatchRun));
}

void TMainForm::GraphicsMenuShow() {
  const TProgramData& d = Data();
  // The inputs are given in the struct's declared order: run flags, which result files exist, and
  // data fields.
  const TResultStates s = ResultStates({fRun.ShowOutput, QFileInfo::exists(ResultFile(".px9p")),
                                        QFileInfo::exists(ResultFile(".px9o")), fRun.showtzcurves,
                                        fRun.showloadcurves, d.ID2, d.PrintTZCurves, fExtraTzCurves});
  const bool graphs = ChildAvailable(TChildKind::Graph);
  TMainActions& a = fActions;
  // Only the first 16 graphs come from ResultStates; the design charts are set in the loop below.
  for (int n = 1; n <= 16; ++n) a.Graphs[n - 1]->setEnabled(graphs && s.Graph[n]);
  // The combined plots compare either diameters or lengths, depending on whether multiple lengths
  // are evaluated.
  const QString of = d.IPENT == 0 ? QStringLiteral("Initial Diameter") : QStringLiteral("Initial Length");
  a.Graphs[3]->setText("Combined Plots vs Depth (" + of + ")");
  a.Graphs[7]->setText("Combined Plots vs Depth (" + of + ")");
  a.Graphs[11]->setText("Combined Plots of Load vs Settlement (" + of + ")");
  // Graph 1 is enabled exactly when the run's output flag and the plot file are both present, so
  // its state serves as "results available".
  const bool results = s.Graph[1];  // results read and the plot file there
  const QString unit = d.fUnits == kSIUnits ? QStringLiteral("-m") : QStringLiteral("-in");
  for (int k = 1; k <= 10; ++k) {
    // Design chart k sits at menu index 15 + k, right after the 16 result graphs.
    QAction* item = a.Graphs[16 + k - 1];
    const bool shown = DesignChartItemShown(k, d.IChart, d.NPOINTPD);
    item->setVisible(shown);
    item->setEnabled(shown && results && graphs);
    // The caption is rebuilt from the movement value each time, replacing the table's text. An SI
    // project gives "Design Chart (<value>-m movement)".
    item->setText("Design Chart (" + FormatGeneral(d.PDSETT[k - 1], 15) + unit + " movement)");
  }
  a.ExportExcel->setEnabled(results && ChildAvailable(TChildKind::Export));
}

void TMainForm::WindowMenuShow() {
  const QList<QMdiSubWindow*> windows = fMdiArea->subWindowList();
  // The active window is compared by pointer to check its entry.
  QMdiSubWindow* active = fMdiArea->activeSubWindow();
  for (int i = 0; i < kWindowItems; ++i) {
    QAction* item = fActions.WindowItems[i];
    const bool shown = i < windows.size();
    item->setVisible(shown);
    if (!shown) continue;
    QString title = windows[i]->windowTitle();
    // Ampersands are doubled so that a title is shown as written rather than turned into a
    // mnemonic.
    title.replace(QLatin1Char('&'), QLatin1String("&&"));
    // Only the first nine entries get a digit accelerator, &1 to &9; later ones are plain numbers.
    item->setText((i < 9 ? QStringLiteral("&%1 ").arg(i + 1) : QStringLiteral("%1 ").arg(i + 1)) + title);
    item->setChecked(windows[i] == active);
  }
  // The separator shows only when at least one window entry is visible.
  fActions.WindowSeparator->setVisible(!windows.isEmpty());
}

void TMainForm::HelpMenuShow() {
  CommitActiveChild();
  // Each manual is offered only if its PDF lies in the program's folder.
  fActions.UsersManual->setEnabled(QFileInfo::exists(ProgramFile(QStringLiteral("Pylox 2023 Users Manual.pdf"))));
  fActions.TechnicalManual->setEnabled(
      QFileInfo::exists(ProgramFile(QStringLiteral("Pylox 2023 Technical Manual.pdf"))));
}

void TMainForm::ArrangeIcons() {
  // Minimised windows in a row along the bottom of the area.
  int x = 0;
  // Windows are placed left to right in list order, each bottom edge on the viewport's bottom. Two
  // minimised windows 160 px wide land at x 0 and x 160.
  for (QMdiSubWindow* w : fMdiArea->subWindowList()) {
    if (!w->isMinimized()) continue;
    const QSize size = w->size();
    // The y coordinate aligns each window's bottom with the viewport's bottom edge.
    w->move(x, fMdiArea->viewport()->height() - size.height());
    x += size.width();
  }
}

void TMainForm::OpenManual(const QString& name) {
  // Native separators make the path in the messages match what the user sees in the file system.
  const QString file = QDir::toNativeSeparators(ProgramFile(name));
  if (!QFileInfo::exists(file)) {
    Prompts().Message(TMsgKind::Information, QStringLiteral("The manual is not installed: %1 was not found.").arg(file));
    return;
  }
  // Without a PDF viewer the user can still open the file by hand.
  if (!Prompts().OpenWithViewer(file))
    Prompts().Message(TMsgKind::Information,
                      QStringLiteral("No program is set up to show PDF files. The manual is the file\r%1").arg(file));
}

QString TMainForm::ProgramFile(const QString& name) const {
  // Names resolve in the executable's folder, not the current directory, which opening and running
  // files change.
  return QDir(QCoreApplication::applicationDirPath()).filePath(name);
}

}  // namespace pylox
