// SPDX-License-Identifier: MIT
// The report's save dialog: the name typed is the name saved, double quotes included.

#include "ui/dialogs/savefiledialog.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <QPointer>
#include <QScopeGuard>

#include <functional>

class TestSaveFileDialog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }
    void nameAsTyped_data();
    void nameAsTyped();
    void cancelGivesNothing();
    void chosenTypeNamesTheFile_data();
    void chosenTypeNamesTheFile();
    void completedNameOutranksTheListsSelection();

private:
    // Runs act on the modal window of type T once it is shown.
    template<typename T>
    static void whenShown(std::function<void(T *)> act)
    {
        QTimer::singleShot(10, [act] {
            auto *window = qobject_cast<T *>(QApplication::activeModalWidget());
            if (window && window->isVisible())
                act(window);
            else
                whenShown<T>(act);
        });
    }

    // Runs act on each message box shown while owner is open (and no longer, so that it
    // never answers a box of a later test).
    static void whileOpen(QPointer<QWidget> owner, std::function<void(QMessageBox *)> act)
    {
        QTimer::singleShot(10, [owner, act] {
            if (!owner || !owner->isVisible())
                return;
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (box && box->isVisible())
                act(box);
            whileOpen(owner, act);
        });
    }

    // Types into the open dialog's name field and presses Enter; answers a replace question
    // with Yes.
    static void typeIntoDialog(const QString &name)
    {
        whenShown<QFileDialog>([name](QFileDialog *dialog) {
            auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            QVERIFY(edit);
            edit->selectAll();
            QTest::keyClicks(edit, name);
            whileOpen(dialog, [](QMessageBox *box) { box->button(QMessageBox::Yes)->click(); });
            QTest::keyClick(edit, Qt::Key_Return);
        });
    }

    QTemporaryDir m_dir;
};

void TestSaveFileDialog::nameAsTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("existing");
    QTest::addColumn<QString>("saved"); // relative to the dialog's folder

    QTest::newRow("plain name") << "report.txt" << false << "report.txt";
    QTest::newRow("quotes in the middle") << "the \"big\" bend.txt" << false << "the \"big\" bend.txt";
    QTest::newRow("name between quotes") << "\"KP 12\".txt" << false << "\"KP 12\".txt";
    QTest::newRow("quoted name over an existing file") << "a \"b\".txt" << true << "a \"b\".txt";
}

void TestSaveFileDialog::nameAsTyped()
{
    QFETCH(QString, typed);
    QFETCH(bool, existing);
    QFETCH(QString, saved);
    const QString proposed = m_dir.filePath(QStringLiteral("proposed.txt"));
    if (existing) {
        QFile old(m_dir.filePath(saved));
        QVERIFY(old.open(QIODevice::WriteOnly));
    }
    typeIntoDialog(typed);
    const QString chosen = SaveFileDialog::getSaveFileName(nullptr, QStringLiteral("Save Report"), proposed,
                                                           QStringLiteral("Text Files (*.txt)"));
    QCOMPARE(chosen, m_dir.filePath(saved));
}

void TestSaveFileDialog::cancelGivesNothing()
{
    whenShown<QFileDialog>([](QFileDialog *dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    QCOMPARE(SaveFileDialog::getSaveFileName(nullptr, QStringLiteral("Save Report"), m_dir.filePath(QStringLiteral("x.txt")),
                                             QStringLiteral("Text Files (*.txt)")),
             QString());
}

// With the chosen type naming the file, a name without one of the types' extensions gets
// the chosen one's, and the replace question is asked for the name so completed.
void TestSaveFileDialog::chosenTypeNamesTheFile_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("existing");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QString>("asked"); // the file the replace question names; empty: none

    QTest::newRow("SVG chosen") << "x" << "SVG Picture (*.svg)" << "" << "x.svg" << "";
    QTest::newRow("PDF chosen over x.pdf") << "x" << "PDF Document (*.pdf)" << "x.pdf" << "x.pdf" << "x.pdf";
    QTest::newRow("SVG chosen beside x") << "x" << "SVG Picture (*.svg)" << "x" << "x.svg" << "";
    QTest::newRow("typed extension kept") << "x.png" << "PDF Document (*.pdf)" << "" << "x.png" << "";
    QTest::newRow("quoted name") << "a \"b\"" << "SVG Picture (*.svg)" << "a \"b\".svg" << "a \"b\".svg"
                                 << "a \"b\".svg";
}

void TestSaveFileDialog::chosenTypeNamesTheFile()
{
    QFETCH(QString, typed);
    QFETCH(QString, filter);
    QFETCH(QString, existing);
    QFETCH(QString, saved);
    QFETCH(QString, asked);
    QTemporaryDir folder;
    if (!existing.isEmpty()) {
        QFile old(folder.filePath(existing));
        QVERIFY(old.open(QIODevice::WriteOnly));
    }
    const QString filters = QStringLiteral("PDF Document (*.pdf);;SVG Picture (*.svg);;PNG Picture (*.png)");
    QStringList questions;
    whenShown<QFileDialog>([&](QFileDialog *dialog) {
        dialog->selectNameFilter(filter);
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(edit);
        edit->selectAll();
        QTest::keyClicks(edit, typed);
        whileOpen(dialog, [&questions](QMessageBox *box) {
            questions << box->text();
            box->button(QMessageBox::Yes)->click();
        });
        QTest::keyClick(edit, Qt::Key_Return);
    });
    QString chosenFilter;
    const QString chosen =
        SaveFileDialog::getSaveFileName(nullptr, QStringLiteral("Export Chart"), folder.filePath(QStringLiteral("chart")),
                                        filters, SaveFileDialog::NameRule::SuffixFromFilter, &chosenFilter);
    QCOMPARE(chosen, folder.filePath(saved));
    QCOMPARE(chosenFilter, filter);
    QCOMPARE(questions.size(), asked.isEmpty() ? 0 : 1);
    if (!asked.isEmpty())
        QVERIFY2(questions.front().startsWith(asked + QStringLiteral(" already exists")), qPrintable(questions.front()));
}

// Typing a name selects the file of that name in the dialog's list when the list holds it
// (a file of another type is listed when the name is typed before the folder's listing is
// filtered, and on platforms that list such files greyed out), and Qt's dialog lets go of
// that selection only while the name field has the focus: once Save is clicked with the
// mouse, Qt's dialog would save to the selected file. The name completed from the chosen
// type is still the one saved (and asked about). The list's selection is made here as the
// dialog makes it, so that the case does not hang on the listing's timing.
void TestSaveFileDialog::completedNameOutranksTheListsSelection()
{
    QTemporaryDir folder;
    QFile old(folder.filePath(QStringLiteral("x")));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.close();
    QStringList questions;
    whenShown<QFileDialog>([&questions](QFileDialog *dialog) {
        // A failed step below leaves the dialog: it is cancelled, and the test fails on the
        // empty answer.
        const auto cancelLeftOpen = qScopeGuard([dialog] {
            if (dialog->isVisible())
                dialog->reject();
        });
        dialog->selectNameFilter(QStringLiteral("SVG Picture (*.svg)"));
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        auto *list = dialog->findChild<QAbstractItemView *>(QStringLiteral("listView"));
        auto *buttons = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        auto *files = dialog->findChild<QFileSystemModel *>();
        QVERIFY(edit && list && buttons && buttons->button(QDialogButtonBox::Save) && files);
        files->setNameFilterDisables(true);
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("x"));
        const QString typed = dialog->directory().filePath(QStringLiteral("x"));
        QTRY_VERIFY(files->index(typed).isValid());
        list->selectionModel()->select(files->index(typed),
                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        QCOMPARE(dialog->selectedFiles(), QStringList(typed));
        whileOpen(dialog, [&questions](QMessageBox *box) {
            questions << box->text();
            box->button(QMessageBox::Yes)->click();
        });
        // The click moves the focus to the button, as a mouse click does on this desktop.
        buttons->button(QDialogButtonBox::Save)->setFocus(Qt::MouseFocusReason);
        QVERIFY(!edit->hasFocus());
        QTest::mouseClick(buttons->button(QDialogButtonBox::Save), Qt::LeftButton);
    });
    const QString chosen = SaveFileDialog::getSaveFileName(
        nullptr, QStringLiteral("Export Chart"), folder.filePath(QStringLiteral("chart")),
        QStringLiteral("PDF Document (*.pdf);;SVG Picture (*.svg)"), SaveFileDialog::NameRule::SuffixFromFilter);
    QCOMPARE(chosen, folder.filePath(QStringLiteral("x.svg")));
    QCOMPARE(questions, QStringList());
}

QTEST_MAIN(TestSaveFileDialog)
#include "tst_savefiledialog.moc"
