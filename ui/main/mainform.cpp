// SPDX-License-Identifier: MIT
#include "ui/main/mainform.h"

#include "core/engine.h"
#include "core/error.h"
#include "support/helpsystem.h"
#include "support/inidocument.h"
#include "support/settingsfile.h"
#include "ui/bars/barmanager.h"
#include "ui/grid/verticalgrid.h"
#include "ui/main/chartcompanion.h"
#include "ui/main/commands.h"
#include "ui/main/images.h"
#include "ui/main/mainstatusbar.h"
#include "ui/main/storedproperties.h"
#include "ui/widgets/hotzonesplitter.h"
#include "ui/widgets/imagelist.h"
#include "ui/widgets/propertiesstore.h"
#include "ui/widgets/windowplacement.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using kestrun::PredictTarget;

namespace {

constexpr int kDesignClientWidth = 531;
constexpr int kDesignClientHeight = 406;
constexpr int kPredictionGridHeight = 177;
constexpr int kInputCaptionWidth = 132;
constexpr int kOutputCaptionWidth = 134;
// The guide's page on keeping progress (IDH_PROGRESS of the help project).
constexpr int kProgressHelpContext = 1110;

QFrame *raisedPanel(const char *name, QWidget *parent)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(name));
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    frame->setLineWidth(1);
    return frame;
}

VerticalGrid *grid(const char *name, int captionWidth, const MainFormEnvironment &environment,
                   const ImageList *images, QWidget *parent)
{
    auto *grid = new VerticalGrid(parent);
    grid->setObjectName(QLatin1String(name));
    grid->setCaptionWidth(captionWidth);
    grid->setRegionalSettings(environment.regionalSettings);
    grid->setErrorHandler(environment.errorHandler);
    grid->setIconProvider([images](int index) { return images->icon(index); });
    return grid;
}

} // namespace

MainForm::MainForm(MainFormEnvironment environment, QWidget *parent)
    : QMainWindow(parent), m_environment(std::move(environment))
{
    setObjectName(QStringLiteral("MainForm"));
    // The design font, 8 points; the system substitutes its own sans serif face.
    QFont designFont(QStringLiteral("MS Sans Serif"));
    designFont.setStyleHint(QFont::SansSerif);
    designFont.setPointSizeF(8);
    setFont(designFont);
    m_images = std::make_unique<ImageList>(kestrunImagePaths());
    setWindowIcon(ImageList::svgIcon(QStringLiteral(":/icons/kestrun.svg")));
    buildLayout();
    StatusBar = new MainStatusBar(m_environment.regionalSettings, this);
    setStatusBar(StatusBar);
    buildCommands();
    // The chart's error handler is made for the chart window once it is built.
    m_chart = new ChartCompanion({.environment = {.errorHandler = {},
                                                  .regionalSettings = m_environment.regionalSettings,
                                                  .now = m_environment.now,
                                                  .chooseExportFile = m_environment.chooseChartFile,
                                                  .commitPendingEdit = [this] { return commitPendingEdit(); }},
                                  .ownedErrorHandler = m_environment.ownedErrorHandler,
                                  .icon = action("ViewChartAction")->icon(),
                                  .owner = this},
                                 this);
    // The check mark of View > Chart follows the window however it was shown or hidden.
    connect(m_chart, &ChartCompanion::visibilityChanged, this, &MainForm::runUpdateHandlers);
    resize(kDesignClientWidth, kDesignClientHeight);
    // Opens centred at the outer size of the last close; the chart of the last close comes
    // back once the main window has its frame, so that it is placed by real frames.
    m_placement = new WindowPlacement(this, WindowPlacement::Opening::CentredOnScreen);
    connect(m_placement, &WindowPlacement::firstShowSettled, m_chart, &ChartCompanion::showAtStart);
    m_project = new ProjectCompanion({.owner = this,
                                      .errorHandler = m_environment.errorHandler,
                                      .ownedErrorHandler = m_environment.ownedErrorHandler,
                                      .regionalSettings = m_environment.regionalSettings,
                                      .now = m_environment.now,
                                      .dialogs = m_environment.projectDialogs,
                                      .commitPendingEdit = [this] { return commitPendingEdit(); },
                                      .applyForecast = [this](const BaselineForecast &f) { return m_binding->enterForecast(f); },
                                      .showHelp =
                                          [this] {
                                              if (m_environment.help)
                                                  m_environment.help->showContext(kProgressHelpContext);
                                          }},
                                     this);
    connect(m_project, &ProjectCompanion::progressVisibilityChanged, this, &MainForm::runUpdateHandlers);
    connect(m_project, &ProjectCompanion::projectChanged, this, &MainForm::showProject);
    connect(m_project, &ProjectCompanion::figuresChanged, this, &MainForm::showProgressFigures);
    connect(m_placement, &WindowPlacement::firstShowSettled, m_project, &ProjectCompanion::showProgressAtStart);
    FormCreate();
}

MainForm::~MainForm() = default;

void MainForm::buildLayout()
{
    GridPanelMain = raisedPanel("GridPanelMain", this);
    auto *columns = new QHBoxLayout(GridPanelMain);
    columns->setContentsMargins(1, 1, 1, 1);
    columns->setSpacing(0);

    VGridIn = grid("VGridIn", kInputCaptionWidth, m_environment, m_images.get(), GridPanelMain);
    PanelRight = raisedPanel("PanelRight", GridPanelMain);
    auto *stack = new QVBoxLayout(PanelRight);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    VGridOut = grid("VGridOut", kOutputCaptionWidth, m_environment, m_images.get(), PanelRight);
    VGridOut->setReadOnly(true);
    VGridOut->setFixedHeight(kPredictionGridHeight);

    Splitter = new HotZoneSplitter(PanelRight);
    Splitter->setObjectName(QStringLiteral("Splitter"));
    Splitter->setControl(VGridOut);
    Splitter->setMinSize(30);

    ReportMemo = new QPlainTextEdit(PanelRight);
    ReportMemo->setObjectName(QStringLiteral("ReportMemo"));
    QFont courier(QStringLiteral("Courier New"));
    courier.setStyleHint(QFont::TypeWriter);
    courier.setPixelSize(11);
    ReportMemo->setFont(courier);
    ReportMemo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    ReportMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ReportMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab and Shift+Tab move the focus on; a tab typed over the selected report would
    // replace it all.
    ReportMemo->setTabChangesFocus(true);
    m_report = std::make_unique<ReportPane>(ReportMemo, m_environment.fileCalls);

    stack->addWidget(VGridOut);
    stack->addWidget(Splitter);
    stack->addWidget(ReportMemo, 1);
    // Two equal halves whatever the content asks for.
    for (QWidget *half : {static_cast<QWidget *>(VGridIn), static_cast<QWidget *>(PanelRight)}) {
        half->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
        columns->addWidget(half, 1);
    }
    setCentralWidget(GridPanelMain);
    // Tab order: the parameter grid, then the report pane (the prediction grid takes no focus).
    setTabOrder(VGridIn, ReportMemo);

    m_binding = std::make_unique<ParameterBinding>(VGridIn, VGridOut, m_parameters, m_environment.regionalSettings,
                                                   [this] { Recalculate(); });
    m_binding->buildRows();
}

void MainForm::FormCreate()
{
    StatusBar->showLoading();
    setWindowTitle(QGuiApplication::applicationDisplayName());

    m_store = std::make_unique<PropertiesStore>(m_environment.regionalSettings);
    m_store->setObjectName(QStringLiteral("PropertiesStore"));
    m_store->setComponents(storedProperties({
        .row = [this](const ParameterRowSpec &spec) { return m_binding->inputRow(spec); },
        .window = this,
        .placement = m_placement,
        .predictionMenu = m_bars->item(QStringLiteral("PredictionMenu")),
        .statusBar = StatusBar,
    }));
    m_store->setStorageName(m_environment.settingsFile);
    // Start-up reads the toolbar layout before the properties; the file holds the
    // properties first, then the toolbar layout, then each feature's own section. A file
    // that cannot be read is reported once; the program starts with the design values.
    const QString barPrefix = QLatin1String(kBarLayoutPrefix);
    m_settingsSections.addReader([this, barPrefix](const IniDocument &document) { m_bars->loadLayout(document, barPrefix); });
    m_settingsSections.addReader([this](const IniDocument &document) { m_store->restoreFrom(document); });
    m_settingsSections.addWriter([this](IniDocument &document) { m_store->storeInto(document); });
    m_settingsSections.addWriter([this, barPrefix](IniDocument &document) { m_bars->saveLayout(document, barPrefix); });
    m_settingsSections.add([this](const IniDocument &document) { m_chart->readSettings(document); },
                           [this](IniDocument &document) { m_chart->writeSettings(document); });
    m_settingsSections.add(
        [this](const IniDocument &document) {
            m_workingTime = WorkingTimeSection::read(document);
            showWorkingTime();
        },
        [this](IniDocument &document) { m_workingTime.writeTo(document); });
    m_settingsSections.add([this](const IniDocument &document) { m_project->readSettings(document); },
                           [this](IniDocument &document) { m_project->writeSettings(document); });
    m_settingsSections.restore(SettingsFile(m_environment.settingsFile, m_environment.fileCalls), m_environment.errorHandler);

    m_binding->copyRowsIntoParameters();
    m_parameters.Target = static_cast<PredictTarget>(predictionMenuTag() & 0xFF);
    ApplyPredictTarget();
    guarded(m_environment.errorHandler, [this] { Recalculate(); });
    // The check marks are right from the first paint; later the idle and menu updates keep them.
    runUpdateHandlers();
}

void MainForm::FormClose()
{
    // The whole file is built in memory from nothing (the properties, then the toolbar
    // layout, then any feature's sections) and replaced in one step. A failed write is
    // reported, leaves the previous file as it was, and the window still closes.
    guarded(m_environment.errorHandler, [this] {
        m_settingsSections.store(SettingsFile(m_environment.settingsFile, m_environment.fileCalls));
    });
}

void MainForm::closeEvent(QCloseEvent *event)
{
    FormClose();
    event->accept();
    emit closed();
}

void MainForm::Recalculate()
{
    // The rate reads only the beading time, the linepipe length and the calendar, so it
    // follows them even when the prediction stops at an error.
    StatusBar->showProductionRate(m_parameters.BeadingTime, m_parameters.PipeLength, workCalendar());
    try {
        kestrun::computePrediction(m_parameters, workCalendar());
    } catch (const kestrun::Error &) {
        // The chart shows the failed prediction as failed; the error goes on to the error
        // handler.
        m_chart->follow(m_parameters, workCalendar());
        m_project->follow(m_parameters, workCalendar());
        throw;
    }
    m_binding->publish();
    m_chart->follow(m_parameters, workCalendar());
    m_project->follow(m_parameters, workCalendar());
    emit recalculated();
}

void MainForm::ApplyPredictTarget()
{
    m_bars->item(QStringLiteral("PredictionMenu"))->setTag(static_cast<int>(m_parameters.Target));
    m_binding->showTargetRows(m_parameters.Target);
    StatusBar->showTargetKind(m_parameters.Target);
    // The chart draws the new kind's target at once.
    m_chart->followTargetKind(m_parameters.Target);
}

void MainForm::showWorkingTime()
{
    StatusBar->showWorkingTime(m_workingTime);
}

void MainForm::showProject()
{
    const QString project = m_project->titleText();
    const QString title = QGuiApplication::applicationDisplayName();
    setWindowTitle(project.isEmpty() ? title : title + QStringLiteral(" - ") + project);
}

void MainForm::showProgressFigures()
{
    StatusBar->showAchievedRate(m_project->achievedRate(), workCalendar());
    m_chart->followProgress(m_project->picture());
}
