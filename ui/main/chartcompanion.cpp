// SPDX-License-Identifier: MIT
#include "ui/main/chartcompanion.h"

// Only stores the wiring; no window is built until built() is first called.
ChartCompanion::ChartCompanion(Wiring wiring, QObject *parent) : QObject(parent), m_wiring(std::move(wiring)) {}

bool ChartCompanion::isVisible() const
{
    // m_window is a QPointer, so it reads null again once the window has been destroyed, and this
    // then answers false.
    return m_window && m_window->isVisible();
}

ChartWindow *ChartCompanion::built()
{
    // The rest runs once per window: later calls return the same window without replaying
    // anything.
    if (m_window)
        return m_window;
    ChartEnvironment environment = m_wiring.environment;
    // The handler asks ownedErrorHandler for a fresh handler on every message and reads m_window
    // at that moment, which by then is the window built below, so the window becomes the owner of
    // its own error messages.
    environment.errorHandler = [this](const QString &message) { m_wiring.ownedErrorHandler(m_window)(message); };
    // The main window is the Qt parent, so it owns and deletes this window.
    m_window = new ChartWindow(std::move(environment), m_wiring.owner);
    m_window->setWindowIcon(m_wiring.icon);
    // What it would have been told had it been there from the start.
    for (const Prediction &kept : m_kept) {
        // tell must come before addEarlier, because addEarlier copies the window's current
        // prediction; a kept prediction that failed is dropped there, as it would have been live.
        tell(m_window, kept);
        m_window->addEarlier();
    }
    // From here on the window holds the earlier predictions itself, and keepCurrent goes to it
    // directly.
    m_kept.clear();
    // The current prediction is told last so that it is the one drawn live, with the replayed ones
    // behind it.
    tell(m_window, m_current);
    if (!m_progress.isEmpty())
        m_window->setProgress(m_progress);
    if (m_stored)
        m_window->restorePlacement(*m_stored);
    // Dropped once applied, so writeSettings from now on asks the window for its own placement.
    m_stored.reset();
    connect(m_window, &ChartWindow::visibilityChanged, this, &ChartCompanion::visibilityChanged);
    return m_window;
}

void ChartCompanion::tell(ChartWindow *window, const Prediction &prediction) const
{
    // The calendar goes first because the window applies it only with the next setParameters.
    window->setCalendar(prediction.calendar);
    window->setParameters(prediction.parameters);
    // Only a kind chosen by followTargetKind since the last follow differs from the parameters'
    // own target.
    if (prediction.target != prediction.parameters.Target)
        window->setTargetKind(prediction.target);
}

void ChartCompanion::follow(const kestrun::JobParameters &parameters, const kestrun::WorkCalendar &calendar)
{
    // A new computation resets the target kind to the one in its parameters, forgetting any kind
    // chosen before.
    m_current = {parameters, calendar, parameters.Target};
    if (m_window) {
        m_window->setCalendar(calendar);
        m_window->setParameters(parameters);
    }
}

void ChartCompanion::followTargetKind(kestrun::PredictTarget target)
{
    m_current.target = target;
    if (m_window)
        m_window->setTargetKind(target);
}

void ChartCompanion::keepCurrent()
{
    // With a window, the window copies its own current prediction; without one, a copy of
    // m_current waits for built() to replay it.
    if (m_window)
        m_window->addEarlier();
    else
        m_kept.push_back(m_current);
}

void ChartCompanion::clearKept()
{
    // Only one of the two lists can hold anything, depending on whether the window exists, so both
    // are cleared.
    m_kept.clear();
    if (m_window)
        m_window->clearEarlier();
}

void ChartCompanion::followProgress(ProgressPicture picture)
{
    // Kept even while the window exists, so the latest picture is always at hand for built().
    m_progress = std::move(picture);
    if (m_window)
        m_window->setProgress(m_progress);
}

void ChartCompanion::toggle()
{
    if (isVisible()) {
        m_window->hide();
        return;
    }
    show();
    // Raised and activated so that View > Chart also brings forward a window shown behind others.
    m_window->raise();
    m_window->activateWindow();
}

void ChartCompanion::show()
{
    // Beside the main window the first time, else where it stood, within the screen.
    built()->show();
}

void ChartCompanion::showAtStart()
{
    if (!m_showAtStart)
        return;
    // Cleared before showing, so a second call does nothing even if the window is hidden again in
    // between.
    m_showAtStart = false;
    show();
}

void ChartCompanion::readSettings(const IniDocument &document)
{
    std::optional<ChartPlacement> stored = readChartPlacement(document);
    // True only when the file has the section and its Visible key is nonzero.
    m_showAtStart = stored && stored->visible;
    // With a window, the placement applies at once; otherwise it waits in m_stored for built(),
    // and a file without the section clears any placement waiting there.
    if (m_window && stored)
        m_window->restorePlacement(*stored);
    else
        m_stored = std::move(stored);
}

void ChartCompanion::writeSettings(IniDocument &document) const
{
    if (m_window) {
        // The window writes its section only once a placement was restored into it or it was
        // shown; otherwise the file is left as it was.
        if (m_window->isPlacementKept())
            writeChartPlacement(document, m_window->placement());
        return;
    }
    // Never shown in this run: the section as the window would write it, not shown, at the
    // place it was given or else at its design size.
    if (m_stored)
        writeChartPlacement(document, {.visible = false,
                                       .geometry = m_stored->geometry.isValid()
                                                       ? m_stored->geometry
                                                       : QRect(QPoint(), ChartWindow::kDesignSize)});
}
