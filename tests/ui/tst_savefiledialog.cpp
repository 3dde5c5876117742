// SPDX-License-Identifier: MIT
// The report's save dialog: the name typed is the name saved, double quotes included.

#include "ui/dialogs/savefiledialog.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

class TestSaveFileDialog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }
    void nameAsTyped_data();
    void nameAsTyped();
    void cancelGivesNothing();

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

    // Types into the open dialog's name field and presses Enter; answers a replace question
    // with Yes.
    static void typeIntoDialog(const QString &name)
    {
        whenShown<QFileDialog>([name](QFileDialog *dialog) {
            auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            QVERIFY(edit);
            edit->selectAll();
            QTest::keyClicks(edit, name);
            whenShown<QMessageBox>([](QMessageBox *box) { box->button(QMessageBox::Yes)->click(); });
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

QTEST_MAIN(TestSaveFileDialog)
#include "tst_savefiledialog.moc"
