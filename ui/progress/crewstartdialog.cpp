// SPDX-License-Identifier: MIT
#include "ui/progress/crewstartdialog.h"

#include "ui/progress/progressforms.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

std::optional<kestrun::CrewStart> confirmCrewStart(QWidget *owner, const kestrun::CrewStart &proposed,
                                                   const kestrun::RegionalSettings &settings)
{
    // The dialog lives on the stack and runs modally in exec(); every widget and layout below is
    // parented to it and goes away when the function returns.
    QDialog dialog(owner);
    dialog.setObjectName(QStringLiteral("CrewStartDialog"));
    dialog.setWindowTitle(QObject::tr("New Project"));
    auto *layout = new QVBoxLayout(&dialog);
    auto *intro = new QLabel(
        QObject::tr("The crew \"Welding\" starts where the Baseline rows stand. Its entries are counted from here."),
        &dialog);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    auto *form = new QFormLayout;
    // Each value is a label that can be selected with the mouse, so it can be copied, and it
    // carries an object name of its own.
    const auto value = [&](const QString &text, const char *name) {
        auto *label = new QLabel(text, &dialog);
        label->setObjectName(QLatin1String(name));
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return label;
    };
    form->addRow(QObject::tr("Start:"), value(progressforms::momentText(proposed.moment(), settings), "StartMoment"));
    // The KP is shown with 3 decimals. The field joint and the length use the general number form.
    form->addRow(QObject::tr("KP:"), value(progressforms::numberText(proposed.kp, settings, 3), "StartKp"));
    form->addRow(QObject::tr("Field joint:"), value(progressforms::numberText(proposed.fieldJoint, settings), "StartFj"));
    form->addRow(QObject::tr("Linepipe length:"),
                 value(QObject::tr("%1 m").arg(progressforms::numberText(proposed.pipeLength, settings)), "StartPipe"));
    layout->addLayout(form);

    auto *rising = new QRadioButton(QObject::tr("The KP &rises as joints are laid"), &dialog);
    rising->setObjectName(QStringLiteral("KpRises"));
    auto *falling = new QRadioButton(QObject::tr("The KP &falls as joints are laid"), &dialog);
    falling->setObjectName(QStringLiteral("KpFalls"));
    (proposed.direction == kestrun::LayingDirection::Decreasing ? falling : rising)->setChecked(true);
    layout->addWidget(rising);
    layout->addWidget(falling);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    // OK starts with the focus rather than a radio button, so the proposed start can be confirmed
    // at once.
    buttons->button(QDialogButtonBox::Ok)->setFocus();
    // Cancel, Escape and closing the window all return nothing. The caller then has no start at
    // all.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // Only the direction can change. The moment, KP, field joint and linepipe length stay as
    // proposed.
    kestrun::CrewStart start = proposed;
    start.direction = falling->isChecked() ? kestrun::LayingDirection::Decreasing : kestrun::LayingDirection::Increasing;
    return start;
}

kestrun::LayingDirection directionOfParameters(double predictDistance)
{
    // A distance of zero counts as rising. For example, -1.5 gives Decreasing, and 0 or 2 gives
    // Increasing.
    return predictDistance < 0 ? kestrun::LayingDirection::Decreasing : kestrun::LayingDirection::Increasing;
}
