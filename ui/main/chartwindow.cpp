// SPDX-License-Identifier: MIT
#include "ui/main/chartwindow.h"

#include "core/civildatetime.h"
#include "core/regionalformat.h"
#include "core/reportblock.h"
#include "core/valueforms.h"
#include "support/wholefile.h"
#include "ui/chart/chartmapping.h"
#include "ui/chart/chartdocuments.h"
#include "ui/chart/chartview.h"
#include "ui/dialogs/savefiledialog.h"
#include "ui/widgets/windowplacement.h"

#include <QAction>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

constexpr QSize kDefaultExportSize(800, 500);
// How near the mouse must come to an earlier predicted point to read it, in pixels.
constexpr double kEarlierPointReach = 6;

} // namespace

// Qt::Window makes the widget a top-level window even though it has a parent. m_layers takes the
// addresses of m_picture and m_progress, and m_picture reads m_environment, so these fields must
// stay declared in the order the initialisers use them.
ChartWindow::ChartWindow(ChartEnvironment environment, QWidget *parent)
    : QWidget(parent, Qt::Window), m_environment(std::move(environment)),
      m_placement(new WindowPlacement(this, WindowPlacement::Opening::BesideOwner, parent)),
      m_picture(m_environment.regionalSettings, m_environment.now), m_layers({&m_picture, &m_progress})
{
    setObjectName(QStringLiteral("ChartWindow"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *tools = new QToolBar(this);
    tools->setObjectName(QStringLiteral("ChartToolBar"));
    tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Each command runs its handler inside guarded, given the environment's error handler;
    // exportTo, for one, can throw when the file cannot be created.
    const auto command = [this, tools](const char *name, const QString &caption, const QKeySequence &key,
                                       void (ChartWindow::*handler)()) {
        auto *action = tools->addAction(caption);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(key);
        // WindowShortcut makes Ctrl+E and Ctrl+P act only while this window is the active one.
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this,
                [this, handler] { guarded(m_environment.errorHandler, [this, handler] { (this->*handler)(); }); });
    };
    command("ChartExportAction", QStringLiteral("&Export..."), QKeySequence(Qt::CTRL | Qt::Key_E),
            &ChartWindow::exportChart);
    command("ChartPrintAction", QStringLiteral("&Print..."), QKeySequence(Qt::CTRL | Qt::Key_P),
            &ChartWindow::printChart);
    layout->addWidget(tools);

    m_view = new ChartView(this);
    m_view->setObjectName(QStringLiteral("ChartView"));
    m_view->setRegionalSettings(m_environment.regionalSettings);
    m_view->setValueAxisTitle(QStringLiteral("KP (km)"));
    m_view->setSecondaryAxisTitle(QStringLiteral("FJ"));
    // The stack draws the prediction first and the progress over it.
    m_view->setLayer(&m_layers);
    layout->addWidget(m_view, 1);

    m_readout = new QLabel(this);
    m_readout->setObjectName(QStringLiteral("ChartReadout"));
    m_readout->setContentsMargins(6, 2, 6, 2);
    m_readout->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_readout);
    connect(m_view, &ChartView::hovered, this, &ChartWindow::showReadout);
    // Away from the plot the read-out says how to move the chart.
    const QString hint = QStringLiteral("Wheel: zoom the time   Drag: move   Home: fit the prediction");
    m_readout->setText(hint);
    // The hint is captured by value and comes back each time the mouse leaves the plot.
    connect(m_view, &ChartView::hoverLeft, m_readout, [this, hint] { m_readout->setText(hint); });

    // The first-time size; a stored placement restored later can replace it.
    resize(kDesignSize);
    setWindowTitle(QStringLiteral("Kestrun Chart"));
}

void ChartWindow::setProgress(ProgressPicture picture)
{
    m_progress.setPicture(std::move(picture));
    // Every change calls layerChanged so that the view redraws at once.
    m_view->layerChanged();
}

void ChartWindow::restorePlacement(const ChartPlacement &placement)
{
    m_placement->setStoredGeometry(placement.geometry);
    m_placementKept = true;
}

void ChartWindow::setParameters(const kestrun::JobParameters &parameters)
{
    m_picture.setParameters(parameters);
    m_view->layerChanged();
}

void ChartWindow::setTargetKind(kestrun::PredictTarget target)
{
    m_picture.setTargetKind(target);
    m_view->layerChanged();
}

void ChartWindow::addEarlier()
{
    // A failed prediction has no curve to draw faded, so it is not kept.
    if (m_picture.failure())
        return;
    m_picture.addEarlier(m_picture.current());
    m_view->layerChanged();
}

void ChartWindow::clearEarlier()
{
    m_picture.clearEarlier();
    m_view->layerChanged();
}

void ChartWindow::showReadout(double time, double kp)
{
    const kestrun::RegionalSettings &settings = m_environment.regionalSettings;
    // The mapping for the view's whole rectangle turns the hovered time and KP back into pixels,
    // so that nearness to an earlier point is measured on screen, within 6 pixels.
    const ChartMapping mapping = m_view->mapping(QRectF(m_view->rect()));
    if (const kestrun::PredictionSketch *earlier =
            m_picture.earlierNear(mapping.map(time, kp), mapping, kEarlierPointReach)) {
        // An earlier point near the mouse takes precedence over the live values, and only its
        // moment and KP are shown.
        m_readout->setText(QStringLiteral("Earlier prediction: ") + m_picture.momentText(earlier->predictTime) +
                           QStringLiteral("   KP ") + QString::fromUtf8(kestrun::formatFixed(earlier->predictKp, 3, settings)));
        return;
    }
    // Outside the calendar's years there is no moment to show.
    QString readout =
        m_picture.momentText(time) + QStringLiteral("   KP ") + QString::fromUtf8(kestrun::formatFixed(kp, 3, settings));
    // FJ is added only when the secondary label for this KP is not empty.
    const QString joint = m_picture.secondaryLabel(kp);
    if (!joint.isEmpty())
        readout += QStringLiteral("   FJ ") + joint;
    m_readout->setText(readout);
}

QStringList ChartWindow::reportLines() const
{
    // Without a clock, the report block is rendered with the time 0.0.
    const kestrun::DateTime now = m_environment.now ? m_environment.now() : 0.0;
    QStringList lines;
    for (const std::string &line :
         kestrun::RenderReportBlock(m_picture.parameters(), QGuiApplication::applicationDisplayName().toStdString(),
                                    now, m_environment.regionalSettings, m_picture.calendar()))
        lines << QString::fromUtf8(line);
    return lines;
}

QSize ChartWindow::exportSize() const
{
    // A shown view is exported at its size on screen; a hidden one at 800 by 500.
    return m_view->isVisible() ? m_view->size() : kDefaultExportSize;
}

QString ChartWindow::exportFilters()
{
    return QStringLiteral("PDF Document (*.pdf);;SVG Picture (*.svg);;PNG Picture (*.png)");
}

QString ChartWindow::exportPath(const QString &path, const QString &filter)
{
    // An empty filter stands for the first type in the list, the part before the first ";;", which
    // is the PDF type.
    return SaveFileDialog::withFilterSuffix(path, exportFilters(),
                                            filter.isEmpty() ? exportFilters().section(QStringLiteral(";;"), 0, 0) : filter);
}

QString ChartWindow::exportTo(const QString &path) const
{
    // The name is settled first: with an empty filter a name carrying none of the types'
    // extensions gets ".pdf", so "plan" writes "plan.pdf", while "plan.PNG" keeps its name and,
    // lowercased, its PNG format.
    const QString written = exportPath(path, {});
    const QString suffix = QFileInfo(written).suffix().toLower();
    const QString title = QStringLiteral("Kestrun Chart");
    // Files are for paper and other people's screens: the light palette, whatever the
    // screen's.
    const QPalette paper = paperPalette(m_view->palette());
    if (suffix == QLatin1String("svg"))
        writeWholeFile(written, chartSvg(*m_view, exportSize(), paper, title));
    else if (suffix == QLatin1String("png"))
        writeWholeFile(written, chartPng(*m_view, exportSize(), paper));
    else
        writeWholeFile(written, chartPdf(*m_view, reportLines(), paper, title));
    return written;
}

ExportChoice chartExportDialog(QWidget *owner, const QString &proposed)
{
    QString filter;
    // The type chosen in the dialog comes back through filter, so exportChart can add its
    // extension.
    QString path = SaveFileDialog::getSaveFileName(owner, QStringLiteral("Export Chart"), proposed, ChartWindow::exportFilters(),
                                                   SaveFileDialog::NameRule::SuffixFromFilter, &filter);
    return {std::move(path), std::move(filter)};
}

bool askToReplace(QWidget *owner, const QString &path)
{
    // No is the default button, so pressing Enter does not replace the file.
    return QMessageBox::warning(owner, QStringLiteral("Export Chart"),
                                QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(QFileInfo(path).fileName()),
                                QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
           == QMessageBox::Yes;
}

void ChartWindow::exportChart()
{
    // A refused edit cancels the export before any dialog opens.
    if (!m_environment.commitPendingEdit())
        return;
    // The last exported path is proposed; the first time it is empty.
    const ExportChoice choice = m_environment.chooseExportFile(this, m_lastExport);
    if (choice.path.isEmpty())
        return;
    // The dialog asked about the name as typed; when the chosen type adds an extension,
    // the file that would be replaced is another one.
    const QString path = exportPath(choice.path, choice.filter);
    // Asked only when exportPath changed the name: typing "plan" with the PDF type writes
    // "plan.pdf", a file the dialog did not ask about. An unchanged name was already asked about
    // by the dialog.
    if (path != choice.path && QFileInfo::exists(path) && !m_environment.confirmReplace(this, path))
        return;
    // Remembered before writing, so the next export proposes this name even if this write throws.
    m_lastExport = path;
    exportTo(path);
}

void ChartWindow::printChart()
{
    if (!m_environment.commitPendingEdit())
        return;
    QPrinter printer(QPrinter::HighResolution);
    // A4 landscape with 12 mm margins on every side.
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(12, 12, 12, 12),
                                      QPageLayout::Millimeter));
    printer.setDocName(QStringLiteral("Kestrun Chart"));
    // The lines are rendered once, before the preview; the lambda holds them by reference, which
    // is valid because exec() returns only when the preview closes.
    const QStringList lines = reportLines();
    QPrintPreviewDialog preview(&printer, this);
    preview.setObjectName(QStringLiteral("ChartPrintPreview"));
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this, &lines](QPrinter *device) {
        QPainter painter(device);
        // The same light palette as the exported files, whatever the screen's.
        paintChartPage(painter, *device, *m_view, lines, paperPalette(m_view->palette()));
    });
    preview.exec();
}

void ChartWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Once shown, the placement is written at every close, even if the window is hidden later.
    m_placementKept = true;
    emit visibilityChanged(true);
}

void ChartWindow::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Hiding leaves m_placementKept as it is, so the hidden state is still written to the file.
    emit visibilityChanged(false);
}
