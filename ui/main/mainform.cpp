// SPDX-License-Identifier: MIT
#include "ui/main/mainform.h"

#include "core/engine.h"
#include "core/error.h"
#include "core/targetkinds.h"
#include "ui/main/chartwindow.h"
#include "support/inidocument.h"
#include "support/settingsfile.h"
#include "ui/main/images.h"
#include "ui/main/storedproperties.h"
#include "ui/bars/barmanager.h"
#include "ui/widgets/propertiesstore.h"
#include "ui/widgets/hotzonesplitter.h"
#include "ui/widgets/imagelist.h"
#include "ui/widgets/windowplacement.h"
#include "ui/grid/verticalgrid.h"

#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QWindow>
#include <QVBoxLayout>

using kestrun::PredictTarget;

namespace {

constexpr int kDesignClientWidth = 531;
constexpr int kDesignClientHeight = 406;
constexpr int kPredictionGridHeight = 177;
constexpr int kInputCaptionWidth = 132;
constexpr int kOutputCaptionWidth = 134;

QFrame *raisedPanel(const char *name, QWidget *parent)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(name));
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    frame->setLineWidth(1);
    return frame;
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
    setWindowIcon(QIcon(QStringLiteral(":/icons/kestrun.svg")));
    buildLayout();
    buildStatusBar();
    buildRatePanel();
    buildCommands();
    buildChart();
    resize(kDesignClientWidth, kDesignClientHeight);
    FormCreate();
}

MainForm::~MainForm() = default;

void MainForm::buildLayout()
{
    GridPanelMain = raisedPanel("GridPanelMain", this);
    auto *columns = new QHBoxLayout(GridPanelMain);
    columns->setContentsMargins(1, 1, 1, 1);
    columns->setSpacing(0);

    const auto icons = [images = m_images.get()](int index) { return images->icon(index); };

    VGridIn = new VerticalGrid(GridPanelMain);
    VGridIn->setObjectName(QStringLiteral("VGridIn"));
    VGridIn->setCaptionWidth(kInputCaptionWidth);
    VGridIn->setRegionalSettings(m_environment.regionalSettings);
    VGridIn->setErrorHandler(m_environment.errorHandler);
    VGridIn->setIconProvider(icons);

    PanelRight = raisedPanel("PanelRight", GridPanelMain);
    auto *stack = new QVBoxLayout(PanelRight);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);

    VGridOut = new VerticalGrid(PanelRight);
    VGridOut->setObjectName(QStringLiteral("VGridOut"));
    VGridOut->setCaptionWidth(kOutputCaptionWidth);
    VGridOut->setRegionalSettings(m_environment.regionalSettings);
    VGridOut->setErrorHandler(m_environment.errorHandler);
    VGridOut->setIconProvider(icons);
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

    m_binding = std::make_unique<ParameterBinding>(VGridIn, VGridOut, m_parameters,
                                                   m_environment.regionalSettings,
                                                   [this] { Recalculate(); });
    m_binding->buildRows();
}

void MainForm::buildStatusBar()
{
    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(true);
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setStyleHint(QFont::SansSerif);
    tahoma.setPointSizeF(8);
    StatusBar->setFont(tahoma);
    m_statusFirstPanel = new QLabel(QStringLiteral("Prediction"), StatusBar);
    m_statusFirstPanel->setObjectName(QStringLiteral("StatusPanel0"));
    // 50 pixels at the design font; never narrower than its text.
    m_statusFirstPanel->setFixedWidth(std::max(50, m_statusFirstPanel->sizeHint().width() + 4));
    m_statusFirstPanel->setFrameStyle(QFrame::NoFrame);
    QPalette grey = m_statusFirstPanel->palette();
    grey.setColor(QPalette::WindowText, grey.color(QPalette::Dark));
    m_statusFirstPanel->setPalette(grey);
    m_statusSecondPanel = new QLabel(StatusBar);
    m_statusSecondPanel->setObjectName(QStringLiteral("StatusPanel1"));
    m_statusSecondPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    StatusBar->addWidget(m_statusFirstPanel);
    StatusBar->addWidget(m_statusSecondPanel, 1);
    buildWorkingTimePanel();
    setStatusBar(StatusBar);
}

void MainForm::FormCreate()
{
    m_statusSecondPanel->setText(QStringLiteral("Loading..."));
    StatusBar->repaint();
    setWindowTitle(QGuiApplication::applicationDisplayName());

    m_store = std::make_unique<PropertiesStore>(m_environment.regionalSettings);
    m_store->setObjectName(QStringLiteral("PropertiesStore"));
    m_store->setComponents(storedProperties({
        [this](const char *name) { return m_binding->inputRow(name); },
        this,
        [this] { return outerBounds(); },
        &m_storedTopLeft,
        &m_restoredOuterSize,
        m_bars->item(QStringLiteral("PredictionMenu")),
        StatusBar,
    }));
    m_store->setStorageName(m_environment.settingsFile);
    // Start-up reads the toolbar layout before the properties; the file holds the
    // properties first. A file that cannot be read is reported once; the program starts
    // with the design values.
    m_settingsSections.addReader([this](const IniDocument &document) { LoadBarLayout(document); });
    m_settingsSections.addReader([this](const IniDocument &document) { m_store->restoreFrom(document); });
    m_settingsSections.addWriter([this](IniDocument &document) { m_store->storeInto(document); });
    m_settingsSections.addWriter([this](IniDocument &document) { SaveBarLayout(document); });
    // The chart's own section follows the toolbar layout.
    m_settingsSections.add([this](const IniDocument &document) { LoadChartPlacement(document); },
                           [this](IniDocument &document) { SaveChartPlacement(document); });
    // The working-time calendar's own section, after the toolbar layout.
    m_settingsSections.add([this](const IniDocument &document) { LoadWorkingTime(document); },
                           [this](IniDocument &document) { m_workingTime.writeTo(document); });
    m_settingsSections.restore(SettingsFile(m_environment.settingsFile, m_environment.fileCalls), m_environment.errorHandler);
    applyRestoredSize();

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

void MainForm::applyRestoredSize()
{
    // The file keeps the outer size. Until the window manager has framed the window its
    // frame reads as nothing, so the first show applies the size again once it is known.
    if (m_restoredOuterSize.width() < 0 && m_restoredOuterSize.height() < 0)
        return;
    const QSize frame(m_frameMargins.left() + m_frameMargins.right(), m_frameMargins.top() + m_frameMargins.bottom());
    QSize outer = frame + size();
    if (m_restoredOuterSize.width() >= 0)
        outer.setWidth(m_restoredOuterSize.width());
    if (m_restoredOuterSize.height() >= 0)
        outer.setHeight(m_restoredOuterSize.height());
    // A window closed maximised stored the maximised size; it opens as a normal window
    // inside the screen's available area.
    if (const QScreen *screen = this->screen())
        outer = outer.boundedTo(screen->availableGeometry().size());
    resize(outer - frame);
    m_appliedOuterSize = outer;
    m_appliedClientSize = size();
}

bool MainForm::learnFrame()
{
    // Asked of the window itself: the widget's frameGeometry() keeps the frame it saw at
    // the last move or resize, which may be from before the window manager framed it.
    const QWindow *window = windowHandle();
    if (!window)
        return false;
    const QMargins frame = window->frameMargins();
    // Nothing while the window manager has not framed the window (or is taking the frame
    // away at close); a frame never has a negative side.
    if (frame.isNull() || frame.left() < 0 || frame.top() < 0 || frame.right() < 0 || frame.bottom() < 0)
        return false;
    m_frameMargins = frame;
    return true;
}

QRect MainForm::outerBounds() const
{
    // The client geometry is the window's own; the frame is the last one seen while the
    // window was up. Read at close, the frame itself may be half gone (a 1 x 1 or an inner
    // size came back that way).
    QRect outer = geometry().marginsAdded(m_frameMargins);
    // Closed before the window manager framed it, at the size it was given: the outer
    // size it was restored with is still its size.
    if (m_awaitingFrame && m_appliedClientSize.isValid() && size() == m_appliedClientSize)
        outer.setSize(m_appliedOuterSize);
    return outer;
}

bool MainForm::event(QEvent *event)
{
    const bool result = QMainWindow::event(event);
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowActivate:
    case QEvent::WindowStateChange:
        if (m_awaitingFrame)
            takeFirstFrame();
        else if (isVisible())
            learnFrame();
        break;
    default:
        break;
    }
    return result;
}

void MainForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_shown)
        return;
    // The first show: the restored size, centred on the screen; the stored left and top
    // edges are kept for the file but not applied.
    m_shown = true;
    learnFrame();
    applyRestoredSize();
    // Placed by its client area, never by a frame position: X then keeps the client where
    // it is put (static gravity), whatever frame the platform believes the window has at
    // that moment. Until the frame is known the frame is taken as none.
    placeCentred();
    setGeometry(m_centredClient); // also when unchanged: the place is the program's own
    m_awaitingFrame = m_frameMargins.isNull();
    if (m_awaitingFrame) {
        // The frame arrives with no event of its own when the window manager leaves the
        // window where it asked to be: look for it for a few seconds. Once it is there the
        // window manager may still place the window its own way, shortly after framing it:
        // for a moment longer the window is put back where it belongs.
        auto *poll = new QTimer(this);
        poll->setInterval(10);
        connect(poll, &QTimer::timeout, this, [this, poll, ticks = 0, settled = 0]() mutable {
            if (++ticks > 300 || settled > kSettleTicks) {
                poll->deleteLater();
                showChartAtStart(); // also when no frame ever came
                return;
            }
            if (m_awaitingFrame)
                takeFirstFrame();
            else if (isVisible() && ++settled <= kSettleTicks)
                keepFirstPlace();
        });
        poll->start();
    }
    // The chart of the last session comes back once the main window has its frame, so that
    // it is placed by real frames.
    if (!m_awaitingFrame)
        showChartAtStart();
}

void MainForm::showChartAtStart()
{
    if (!m_chartShownAtStart)
        return;
    m_chartShownAtStart = false;
    showChart();
}

void MainForm::takeFirstFrame()
{
    // Only once the window is mapped: a reparenting window manager maps it after putting it
    // in its frame. The platform keeps the margins it reads until the next configure event,
    // so a look between that event and the reparenting would hold no frame for good.
    const QWindow *window = windowHandle();
    if (!m_awaitingFrame || !isVisible() || !window || !window->isExposed() || !learnFrame())
        return;
    // The first frame: the restored outer size again, now as the outer size.
    m_awaitingFrame = false;
    applyRestoredSize();
    placeCentred();
    showChartAtStart();
    // A window manager that framed the window while another window was active may leave
    // it inactive; the main window that has just come up takes the focus, unless a
    // message box is up.
    if (!QApplication::activeModalWidget() && !QApplication::activePopupWidget())
        activateWindow();
}

void MainForm::placeCentred()
{
    // The client area placed directly, from the frame the window itself reports: the
    // widget's own frame geometry may still hold a frame from before the window manager
    // framed the window.
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QPoint outerTopLeft = centredTopLeft(area, size().grownBy(m_frameMargins), area);
    m_centredClient = QRect(outerTopLeft + QPoint(m_frameMargins.left(), m_frameMargins.top()), size());
    if (geometry() != m_centredClient)
        setGeometry(m_centredClient);
}

void MainForm::keepFirstPlace()
{
    // Shortly after framing: a changed frame, or a place the window manager chose itself,
    // and the window goes back to its restored outer size, centred.
    const QMargins before = m_frameMargins;
    if (!learnFrame() || windowState() != Qt::WindowNoState)
        return;
    // A window resized since (by the user) is left as it is.
    if (m_frameMargins == before && size() != m_appliedClientSize)
        return;
    if (m_frameMargins != before || geometry() != m_centredClient) {
        applyRestoredSize();
        placeCentred();
    }
}

void MainForm::closeEvent(QCloseEvent *event)
{
    // The frame as it is now (a maximised window has a frame of its own), unless the
    // window manager is already taking it away.
    learnFrame();
    FormClose();
    event->accept();
    emit closed();
}

void MainForm::Recalculate()
{
    // The rate reads only the beading time, the linepipe length and the calendar, so it
    // follows them even when the prediction stops at an error.
    showProductionRate();
    m_chart->setCalendar(m_workingTime.calendar());
    try {
        kestrun::computePrediction(m_parameters, m_workingTime.calendar());
    } catch (const kestrun::Error &) {
        // The chart shows the failed prediction as failed; the error goes on to the
        // error handler.
        m_chart->setParameters(m_parameters);
        throw;
    }
    m_binding->publish();
    m_chart->setParameters(m_parameters);
    emit recalculated();
}

void MainForm::ApplyPredictTarget()
{
    m_bars->item(QStringLiteral("PredictionMenu"))->setTag(static_cast<int>(m_parameters.Target));
    m_binding->showTargetRows(m_parameters.Target);
    m_statusSecondPanel->setText(QString::fromUtf8(kestrun::targetDisplayName(m_parameters.Target).data(),
                                                   kestrun::targetDisplayName(m_parameters.Target).size()));
    // The chart draws the new kind's target at once.
    m_chart->setTargetKind(m_parameters.Target);
}
