// SPDX-License-Identifier: MIT
#pragma once

#include "core/jobparameters.h"
#include "core/workcalendar.h"
#include "ui/main/chartsettings.h"
#include "ui/main/chartwindow.h"
#include "ui/progress/progresschart.h"

#include <QIcon>
#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>
#include <vector>

class IniDocument;

// The chart window beside the main window, built the first time it is needed: View > Chart,
// or a settings file that says it was shown at the last close. Until then it keeps what the
// window would have been told, so that nothing depends on when it was built: the prediction
// as it stands, the predictions that Report > Add kept, and the section "[Chart]" of the
// settings file, which it writes back unchanged.
class ChartCompanion : public QObject {
    Q_OBJECT

public:
    // What the window is built with, when it is first needed.
    struct Wiring {
        // Its environment; the error handler is made for the window itself, so that its
        // errors show over it and hand the focus back to it.
        ChartEnvironment environment;
        std::function<ErrorHandler(QWidget *owner)> ownedErrorHandler;
        QIcon icon;
        QWidget *owner = nullptr; // the window it stands beside
    };
    explicit ChartCompanion(Wiring wiring, QObject *parent = nullptr);

    // The window; null until it is first needed.
    ChartWindow *window() const { return m_window; }
    bool isVisible() const;

    // The prediction as it stands (or as it failed), and the calendar it was made with.
    void follow(const kestrun::JobParameters &parameters, const kestrun::WorkCalendar &calendar);
    // Another target kind, chosen without recalculating.
    void followTargetKind(kestrun::PredictTarget target);
    // Keeps the prediction as it stands, to draw it faded behind later ones (Report > Add).
    void keepCurrent();
    // Forgets the kept predictions (Report > Clear).
    void clearKept();
    // The open project's progress, drawn over the prediction (empty without a project).
    void followProgress(ProgressPicture picture);

    // View > Chart: shows the window, raised and active, or hides it.
    void toggle();
    // Shows the window again when it was shown at the last close (once).
    void showAtStart();

    // The section "[Chart]", after the toolbar layout; written only once the chart has been
    // shown or the file had the section.
    void readSettings(const IniDocument &document);
    void writeSettings(IniDocument &document) const;

signals:
    // The window has been shown or hidden.
    void visibilityChanged(bool visible);

private:
    // What the window is told: the latest computation, its calendar, and the kind chosen
    // since.
    struct Prediction {
        kestrun::JobParameters parameters{};
        kestrun::WorkCalendar calendar;
        kestrun::PredictTarget target = kestrun::PredictTarget::ptKP;
    };

    ChartWindow *built();
    void show();
    void tell(ChartWindow *window, const Prediction &prediction) const;

    Wiring m_wiring;
    QPointer<ChartWindow> m_window;
    Prediction m_current;
    std::vector<Prediction> m_kept;
    ProgressPicture m_progress;
    std::optional<ChartPlacement> m_stored; // the file's section, until the window is built
    bool m_showAtStart = false;
};
