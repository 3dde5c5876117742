// SPDX-License-Identifier: MIT
#include "ui/widgets/propertiesstore.h"

#include "core/error.h"
#include "support/inidocument.h"
#include "ui/widgets/datetimevalue.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Stand-ins for the components whose properties a window lists: a grid row whose
// Properties sub-object holds the value, the window's bounds, the status bar's visibility.
class FakeRowProperties : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariant Value MEMBER value)
    Q_PROPERTY(int ImageIndex MEMBER imageIndex)
public:
    // Holds whatever kind of value a test assigns, so a restored row can show whether it came back
    // as an integer, a double, a date-time or text; stores reach it through the dotted path
    // "Properties.Value".
    QVariant value;
    // Starts at -1, the value the target-date row is expected to store as
    // "Properties.ImageIndex=-1".
    int imageIndex = -1;
};

// Exposes its sub-object through a read-only pointer property, so a path such as
// "Properties.Value" first reads "Properties" and then sets "Value" on the object it returns.
class FakeRow : public QObject {
    Q_OBJECT
    Q_PROPERTY(FakeRowProperties *Properties READ properties CONSTANT)
public:
    // Returns the address of the embedded member, so the sub-object lives exactly as long as its
    // row.
    FakeRowProperties *properties() { return &m_properties; }
    // Reads the value directly rather than through the property system, so assertions do not
    // depend on the conversions under test.
    QVariant value() const { return m_properties.value; }

private:
    FakeRowProperties m_properties;
};

// The bounds are plain int properties; their initial values are the design values that the restore
// tests expect to survive a refused or missing key.
class FakeWindow : public QObject {
    Q_OBJECT
    Q_PROPERTY(int Height MEMBER height)
    Q_PROPERTY(int Left MEMBER left)
    Q_PROPERTY(int Top MEMBER top)
    Q_PROPERTY(int Width MEMBER width)
public:
    // The design bounds, written in the expected file as Height=440, Left=120, Top=80, Width=547.
    int height = 440, left = 120, top = 80, width = 547;
};

// One boolean property, which the store writes in quoted form, e.g. Visible="False".
class FakeStatusBar : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool Visible MEMBER visible)
public:
    // init() overrides this to false before each test, so the expected file shows "False".
    bool visible = true;
};

// One property of each kind that objectProperty converts for.
class FakeKinds : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool Flag MEMBER flag)
    Q_PROPERTY(int Count MEMBER count)
    Q_PROPERTY(double Number MEMBER number)
    Q_PROPERTY(DateTimeValue Moment MEMBER moment)
    Q_PROPERTY(QString Text MEMBER text)
    Q_PROPERTY(QVariant Any MEMBER any)
    Q_PROPERTY(int Fixed READ fixed)
public:
    // Design value that the conversion tests expect to remain after a refused write, e.g. a
    // refused "Yes" leaves false.
    bool flag = false;
    // Refused writes such as 7.5 or "seven" leave 3 in place.
    int count = 3;
    double number = 1.5;
    // The date-time design value in days; the "German date" rows replace it only when a test sets
    // it explicitly.
    DateTimeValue moment{38718};
    // Text property that takes an integer (5 becomes "5") but refuses a double.
    QString text = QStringLiteral("design");
    // A QVariant property, which takes a value of any kind unchanged.
    QVariant any = QStringLiteral("design");
    // Has no WRITE accessor, so a write to "Fixed" is expected to return false and the read to
    // stay 9.
    int fixed() const { return 9; }
};

namespace {

// A value with its kind, since QVariant compares 5 and 5.0 as equal.
QString describe(const QVariant &value)
{
    // An invalid variant is reported apart from any real value, so a missing property cannot pass
    // as empty text.
    if (!value.isValid())
        return QStringLiteral("no value");
    // Date-times are checked first and printed by their day count to 17 significant digits, so
    // 0.375 and a nearby fraction do not compare equal.
    if (value.metaType() == QMetaType::fromType<DateTimeValue>())
        return QStringLiteral("DateTimeValue %1").arg(value.value<DateTimeValue>().days, 0, 'g', 17);
    // Doubles get their own label so that describe(5) gives "int <5>" while describe(5.0) gives
    // "double 5"; the two strings differ, although the variants would compare equal.
    if (value.metaType().id() == QMetaType::Double)
        return QStringLiteral("double %1").arg(value.toDouble(), 0, 'g', 17);
    // Every other kind is shown as its type name followed by its text, e.g. "QString <12,5>".
    return QStringLiteral("%1 <%2>").arg(QString::fromLatin1(value.typeName()), value.toString());
}

// Wraps a day count in the DateTimeValue meta type, so describe() takes its date-time branch and
// the value compares by kind as well as by number.
QVariant dateTime(double days)
{
    return QVariant::fromValue(DateTimeValue{days});
}

// Suffix of every section name; the hand-built files append it to a component name so their
// sections match the ones the store writes.
const QString kSection = QStringLiteral(": TcxPropertiesStoreComponent");

} // namespace

class TestPropertiesStore : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test function and resets all shared state, because the fixtures are
    // members of the one test object and would otherwise carry changes from test to test.
    void init()
    {
        // The temporary folder belongs to the test object, so every test uses the same path;
        // removing the file gives each test a start with no file present.
        QVERIFY(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("Kestrun.ini"));
        QFile::remove(m_path);
        // 0.375 of a day is 9 hours, which is why the expected file shows 9:00:00 AM on the day
        // numbered 0.
        m_baselineTime.properties()->value = dateTime(0.375);
        // Stored as a double but written as "5"; the restore test expects it back as an integer.
        m_beadingTime.properties()->value = 5.0;
        // Embedded quotes show how the store quotes text: the expected line wraps the value in
        // quotes and leaves the inner ones unchanged.
        m_delayReason.properties()->value = QStringLiteral("the \"big\" bend");
        // With no value, the expected file has a section for this row that holds only the opening
        // empty key.
        m_forwardFlop.properties()->value = QVariant(); // a row without a value
        m_pipeLength.properties()->value = 12.5;
        m_targetDate.properties()->imageIndex = -1;
        // Recreated each time so the window's bounds return to their design values.
        m_window = std::make_unique<FakeWindow>();
        m_statusBar.visible = false;
        m_tag = 5;
        // A new store for every test, bound to the current fixtures and to United States regional
        // settings.
        m_store = makeStore(kestrun::RegionalSettings::englishUnitedStates());
    }

    void storeWritesOneSectionPerEntryInListOrder()
    {
        // Passing true rebuilds the whole file: the expected text has one section per component in
        // list order, each opened by an empty key line "=", with CRLF line ends and a blank line
        // after each section.
        m_store->StoreProperties(true);
        QCOMPARE(fileText(),
                 QByteArray("[EditorRowBaselineTime: TcxPropertiesStoreComponent]\r\n=\r\nProperties.Value=12/30/1899 9:00:00 AM\r\n\r\n"
                            "[EditorRowBeadingTime: TcxPropertiesStoreComponent]\r\n=\r\nProperties.Value=5\r\n\r\n"
                            "[EditorRowDelayReason: TcxPropertiesStoreComponent]\r\n=\r\nProperties.Value=\"the \"big\" bend\"\r\n\r\n"
                            "[EditorRowForwardFlop: TcxPropertiesStoreComponent]\r\n=\r\n\r\n"
                            "[EditorRowPipeLength: TcxPropertiesStoreComponent]\r\n=\r\nProperties.Value=12.5\r\n\r\n"
                            "[EditorRowTargetDate: TcxPropertiesStoreComponent]\r\n=\r\nProperties.ImageIndex=-1\r\n\r\n"
                            "[MainForm: TcxPropertiesStoreComponent]\r\n=\r\nHeight=440\r\nLeft=120\r\nTop=80\r\nWidth=547\r\n\r\n"
                            "[PredictionMenu: TcxPropertiesStoreComponent]\r\n=\r\nTag=5\r\n\r\n"
                            "[StatusBar: TcxPropertiesStoreComponent]\r\n=\r\nVisible=\"False\"\r\n\r\n"));
    }

    // Stores, then changes every value, then restores, so each assertion shows whether the stored
    // value won over the change.
    void restoreBringsBackWhatWasStored()
    {
        m_store->StoreProperties(true);
        m_baselineTime.properties()->value = dateTime(0.5);
        m_beadingTime.properties()->value = 7.0;
        m_delayReason.properties()->value = QStringLiteral("other");
        m_forwardFlop.properties()->value = 2.0;
        m_pipeLength.properties()->value = 1.0;
        m_targetDate.properties()->imageIndex = 3;
        m_window->height = 1;
        m_window->left = 2;
        m_window->top = 3;
        m_window->width = 4;
        m_statusBar.visible = true;
        m_tag = 0;

        m_store->RestoreProperties();

        QCOMPARE(describe(m_baselineTime.value()), describe(dateTime(0.375)));
        // 5.0 was written as "5", so it comes back as an integer and describe() tells the two
        // kinds apart.
        QCOMPARE(describe(m_beadingTime.value()), describe(5)); // a whole number comes back as an integer
        QCOMPARE(describe(m_delayReason.value()), describe(QStringLiteral("the \"big\" bend")));
        // This row was stored without a value, so the file has no key for it and the 2.0 set after
        // storing stays.
        QCOMPARE(describe(m_forwardFlop.value()), describe(2.0)); // nothing stored, nothing restored
        QCOMPARE(describe(m_pipeLength.value()), describe(12.5));
        QCOMPARE(m_targetDate.properties()->imageIndex, -1);
        QCOMPARE(m_window->height, 440);
        QCOMPARE(m_window->left, 120);
        QCOMPARE(m_window->top, 80);
        QCOMPARE(m_window->width, 547);
        QCOMPARE(m_statusBar.visible, false);
        QCOMPARE(m_tag, 5);
    }

    // Each row is a whole file's bytes, a probe naming which fixture to read afterwards, and the
    // value that fixture should then hold.
    void restoreHandEditedFile_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("probe");
        QTest::addColumn<QVariant>("expected");

        // Built from kSection so the section names match what the store looks for; the opening
        // empty key is included.
        const QByteArray pipe = "[EditorRowPipeLength" + kSection.toUtf8() + "]\r\n=\r\n";
        const QByteArray window = "[MainForm" + kSection.toUtf8() + "]\r\n=\r\n";
        const QByteArray status = "[StatusBar" + kSection.toUtf8() + "]\r\n=\r\n";

        QTest::newRow("number") << pipe + "Properties.Value=7.25\r\n" << "pipe" << QVariant(7.25);
        // Section names are expected to match in any letter case, and a section without the
        // opening empty key is still read.
        QTest::newRow("section name in other letter case")
            << QByteArray("[editorrowpipelength: TCXPROPERTIESSTORECOMPONENT]\r\nProperties.Value=7.25\r\n") << "pipe" << QVariant(7.25);
        // Key names, unlike section names, must match in letter case, so the pipe keeps its design
        // value 12.5.
        QTest::newRow("key in other letter case ignored") << pipe + "properties.value=7.25\r\n" << "pipe" << QVariant(12.5);
        QTest::newRow("missing key keeps the design value") << pipe + "Other=7.25\r\n" << "pipe" << QVariant(12.5);
        QTest::newRow("missing section keeps the design value") << window + "Height=300\r\n" << "pipe" << QVariant(12.5);
        // Both keys are applied in turn, so the later "2" wins and comes back as an integer.
        QTest::newRow("keys applied in file order") << pipe + "Properties.Value=1\r\nProperties.Value=2\r\n" << "pipe" << QVariant(2);
        QTest::newRow("key without the opening empty key") << window + "Height=300\r\n" << "height" << QVariant(300);
        // "abc" is refused by the integer Height, which keeps 440.
        QTest::newRow("refused value keeps the design value")
            << window + "Height=abc\r\nWidth=600\r\n" << "height" << QVariant(440);
        // The same file as the previous row: the refused Height must not stop the following
        // Width=600 from being restored.
        QTest::newRow("key after a refused value restored")
            << window + "Height=abc\r\nWidth=600\r\n" << "width" << QVariant(600);
        // "12.5" is refused by the integer Height, yet the StatusBar section after it is still
        // applied.
        QTest::newRow("entry after a refused value restored")
            << window + "Height=12.5\r\n" + status + "Visible=\"True\"\r\n" << "visible" << QVariant(true);
        QTest::newRow("True and False taken by name in any letter case") << status + "Visible=\"TRUE\"\r\n" << "visible" << QVariant(true);
        QTest::newRow("unquoted word taken by name") << status + "Visible=True\r\n" << "visible" << QVariant(true);
        QTest::newRow("other word refused") << status + "Visible=\"Yes\"\r\n" << "visible" << QVariant(false);
        // A boolean property takes only the words True and False, not the number 1.
        QTest::newRow("integer refused by a boolean") << status + "Visible=1\r\n" << "visible" << QVariant(false);
        // A leading "$" marks hexadecimal: 0x1F4 is 1×256 + 15×16 + 4 = 500.
        QTest::newRow("hexadecimal integer") << window + "Height=$1F4\r\n" << "height" << QVariant(500);
        // Under United States settings "1/2/2006" is read month first and becomes a date-time with
        // the day count given here.
        QTest::newRow("regional date") << pipe + "Properties.Value=1/2/2006\r\n" << "pipe" << dateTime(38719);
        // "12,5" is no number under a decimal point, so the text itself reaches the row, whose
        // QVariant property takes any kind.
        QTest::newRow("unreadable text handed on as text") << pipe + "Properties.Value=12,5\r\n" << "pipe" << QVariant(QStringLiteral("12,5"));
        // The byte 0xE9 in the file is read as Windows-1252, giving "é".
        QTest::newRow("Windows-1252 text") << pipe + "Properties.Value=\"Caf\xE9\"\r\n" << "pipe" << QVariant(QStringLiteral("Café"));
    }

    void restoreHandEditedFile()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, probe);
        QFETCH(QVariant, expected);
        m_statusBar.visible = false;
        writeFile(file);

        m_store->RestoreProperties();

        // Maps the probe name to the fixture it names; any other name reads the status bar's
        // visibility.
        const QVariant actual = probe == QLatin1String("pipe")     ? m_pipeLength.value()
                                : probe == QLatin1String("height") ? QVariant(m_window->height)
                                : probe == QLatin1String("width")  ? QVariant(m_window->width)
                                                                   : QVariant(m_statusBar.visible);
        // Compares descriptions rather than variants, so an integer 7 does not pass for an
        // expected 7.25 or 7.0.
        QCOMPARE(describe(actual), describe(expected));
    }

    // With no file, restoring is expected to raise no error, change nothing and create no file.
    void restoreWithoutFileKeepsEverything()
    {
        m_store->RestoreProperties();
        QCOMPARE(describe(m_pipeLength.value()), describe(12.5));
        QCOMPARE(m_window->height, 440);
        QVERIFY(!QFile::exists(m_path));
    }

    // A rebuilding store drops the section it does not know and the stale key in a known section,
    // leaving the nine component sections.
    void recreateDropsForeignSections()
    {
        writeFile("[Foreign]\r\nx=1\r\n\r\n[EditorRowPipeLength" + kSection.toUtf8() + "]\r\n=\r\nStale=1\r\n\r\n");
        m_store->StoreProperties(true);
        const IniDocument document = IniDocument::parse(fileText().toStdString());
        QVERIFY(document.findSection("Foreign") == nullptr);
        QCOMPARE(document.sections().size(), std::size_t(9));
        QVERIFY(!document.value("EditorRowPipeLength: TcxPropertiesStoreComponent", "Stale"));
    }

    // Without rebuilding, the foreign section and its key stay first and the existing pipe section
    // keeps its place; the other components follow in list order.
    void storeWithoutRecreateKeepsOtherSections()
    {
        writeFile("[Foreign]\r\nx=1\r\n\r\n[editorrowpipelength" + kSection.toUtf8() + "]\r\n=\r\nStale=1\r\n\r\n");
        m_store->StoreProperties(false);
        const IniDocument document = IniDocument::parse(fileText().toStdString());
        QStringList names;
        for (const auto &section : document.sections())
            names << QString::fromStdString(section.name).section(QLatin1Char(':'), 0, 0);
        // The test expects the pipe section under the component's letter case, although the file
        // named it in lower case.
        QCOMPARE(names, QStringList({"Foreign", "EditorRowPipeLength", "EditorRowBaselineTime", "EditorRowBeadingTime",
                                     "EditorRowDelayReason", "EditorRowForwardFlop", "EditorRowTargetDate", "MainForm",
                                     "PredictionMenu", "StatusBar"}));
        QCOMPARE(*document.value("Foreign", "x"), std::string("1"));
        // Even without rebuilding, the stale key in a known section is expected to be gone, while
        // the current value is written.
        QVERIFY(!document.value("EditorRowPipeLength: TcxPropertiesStoreComponent", "Stale"));
        QCOMPARE(*document.value("EditorRowPipeLength: TcxPropertiesStoreComponent", "Properties.Value"), std::string("12.5"));
    }

    // With a comma separator the pipe length is written as "12,5"; the test expects that text, not
    // a number, to come back on restore under the same settings.
    void decimalCommaNumberComesBackAsText()
    {
        kestrun::RegionalSettings comma = kestrun::RegionalSettings::englishUnitedStates();
        comma.decimalSeparator = ',';
        m_store = makeStore(comma);
        m_store->StoreProperties(true);
        QVERIFY(fileText().contains("Properties.Value=12,5\r\n"));
        m_store->RestoreProperties();
        QCOMPARE(describe(m_pipeLength.value()), describe(QStringLiteral("12,5")));
    }

    // A value its property cannot take (written under other regional settings, or typed
    // by hand) goes back to the file as it was, unless the property changed since.
    void refusedValueIsWrittenBack_data()
    {
        // Names a property of FakeKinds that both the restore and the store go through.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("fileText");
        // An invalid variant means the property is not touched between restoring and storing.
        QTest::addColumn<QVariant>("changeTo"); // no value: left alone
        QTest::addColumn<QByteArray>("written");
        // A refused "12,5" leaves the double at 1.5 but is written back exactly as read.
        QTest::newRow("decimal comma, untouched") << "Number" << QByteArray("12,5") << QVariant() << QByteArray("12,5");
        // Once the property is set to 2.25, the store writes the current value and drops the
        // refused text.
        QTest::newRow("decimal comma, changed") << "Number" << QByteArray("12,5") << QVariant(2.25) << QByteArray("2.25");
        QTest::newRow("German date, untouched") << "Moment" << QByteArray("15.03.2007") << QVariant() << QByteArray("15.03.2007");
        // The changed date-time is written in the store's own United States form, not in the form
        // it was read.
        QTest::newRow("German date, changed")
            << "Moment" << QByteArray("15.03.2007") << dateTime(39157) << QByteArray("3/16/2007");
        QTest::newRow("word for an integer, untouched") << "Count" << QByteArray("seven") << QVariant() << QByteArray("seven");
        // "$10" is 16 and is taken, so the store writes the property's value "16" rather than the
        // text it read.
        QTest::newRow("value taken is written in its own form") << "Count" << QByteArray("$10") << QVariant() << QByteArray("16");
    }

    void refusedValueIsWrittenBack()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, fileText);
        QFETCH(QVariant, changeTo);
        QFETCH(QByteArray, written);
        FakeKinds kinds;
        PropertiesStore store(kestrun::RegionalSettings::englishUnitedStates());
        // A single component named "Kinds" with one property, so its section holds one key.
        store.setComponents({{QStringLiteral("Kinds"), {PropertiesStore::objectProperty(&kinds, path)}}});
        IniDocument file;
        // Builds the file in memory, so restoreFrom and storeInto are tested without touching the
        // disk.
        file.addSection("Kinds: TcxPropertiesStoreComponent").add(path.toStdString(), fileText.toStdString());

        store.restoreFrom(file);
        // Only rows with a valid changeTo alter the property between restoring and storing.
        if (changeTo.isValid())
            QVERIFY(kinds.setProperty(path.toLatin1().constData(), changeTo));
        IniDocument stored;
        store.storeInto(stored);
        // value_or("(none)") turns a missing key into text that cannot match any expected value.
        QCOMPARE(QByteArray::fromStdString(stored.value("Kinds: TcxPropertiesStoreComponent", path.toStdString()).value_or("(none)")),
                 written);
    }

    void fileErrorsReachTheCaller()
    {
        // A folder at the file's path makes both creating and opening the file fail.
        QVERIFY(QDir().mkpath(m_path)); // a folder where the file should be
        try {
            m_store->StoreProperties(true);
            QFAIL("storing did not fail");
        } catch (const kestrun::Error &e) {
            // The store is expected to throw kestrun::Error whose message starts with the
            // operation and the quoted path.
            QVERIFY2(QString::fromUtf8(e.what()).startsWith(QStringLiteral("Cannot create file \"%1\". ").arg(m_path)), e.what());
        }
        try {
            m_store->RestoreProperties();
            QFAIL("restoring did not fail");
        } catch (const kestrun::Error &e) {
            QVERIFY2(QString::fromUtf8(e.what()).startsWith(QStringLiteral("Cannot open file \"%1\". ").arg(m_path)), e.what());
        }
        // The folder must go, since init() removes only a file at this path and a later test would
        // fail to write it.
        QVERIFY(QDir(m_path).removeRecursively());
    }

    // Each row writes one value through objectProperty, then says whether the write should be
    // taken and what the property reads afterwards.
    void objectPropertyConverts_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QVariant>("after");

        QTest::newRow("bool from True") << "Flag" << QVariant(QStringLiteral("True")) << true << QVariant(true);
        QTest::newRow("bool from lower-case true") << "Flag" << QVariant(QStringLiteral("true")) << true << QVariant(true);
        QTest::newRow("bool refuses another word") << "Flag" << QVariant(QStringLiteral("Yes")) << false << QVariant(false);
        QTest::newRow("bool refuses an integer") << "Flag" << QVariant(1) << false << QVariant(false);
        QTest::newRow("int from integer") << "Count" << QVariant(-7) << true << QVariant(-7);
        // An integer property does not round: 7.5 is refused and 3 stays.
        QTest::newRow("int refuses a number") << "Count" << QVariant(7.5) << false << QVariant(3);
        // A quoted value in the file is text; an integer property converts it.
        QTest::newRow("int from digits as text") << "Count" << QVariant(QStringLiteral("7")) << true << QVariant(7);
        QTest::newRow("int from signed digits as text") << "Count" << QVariant(QStringLiteral("-12")) << true << QVariant(-12);
        QTest::newRow("int refuses a word") << "Count" << QVariant(QStringLiteral("seven")) << false << QVariant(3);
        QTest::newRow("int refuses a decimal as text") << "Count" << QVariant(QStringLiteral("7.5")) << false << QVariant(3);
        QTest::newRow("double from integer") << "Number" << QVariant(5) << true << QVariant(5.0);
        // A date-time written into a double gives its day count, 0.375.
        QTest::newRow("double from date-time") << "Number" << dateTime(0.375) << true << QVariant(0.375);
        QTest::newRow("double refuses text") << "Number" << QVariant(QStringLiteral("12,5")) << false << QVariant(1.5);
        QTest::newRow("date-time from number") << "Moment" << QVariant(38719.5) << true << dateTime(38719.5);
        QTest::newRow("date-time refuses text") << "Moment" << QVariant(QStringLiteral("x")) << false << dateTime(38718);
        QTest::newRow("text from integer") << "Text" << QVariant(5) << true << QVariant(QStringLiteral("5"));
        // Text takes an integer but refuses a double, so "design" stays.
        QTest::newRow("text refuses a number") << "Text" << QVariant(0.5) << false << QVariant(QStringLiteral("design"));
        QTest::newRow("QVariant takes any kind") << "Any" << dateTime(2) << true << dateTime(2);
        QTest::newRow("read-only property") << "Fixed" << QVariant(1) << false << QVariant(9);
        // A missing property, a missing sub-object, or a path through a plain int all give a
        // refused write and an invalid read.
        QTest::newRow("missing property") << "Missing" << QVariant(1) << false << QVariant();
        QTest::newRow("missing sub-object") << "Missing.Count" << QVariant(1) << false << QVariant();
        QTest::newRow("path into a plain value") << "Count.Value" << QVariant(1) << false << QVariant();
    }

    void objectPropertyConverts()
    {
        QFETCH(QString, path);
        QFETCH(QVariant, value);
        QFETCH(bool, taken);
        QFETCH(QVariant, after);
        FakeKinds kinds;
        // objectProperty returns a Property whose write reports whether the value was taken and
        // whose read returns the current value.
        const auto property = PropertiesStore::objectProperty(&kinds, path);
        QCOMPARE(property.write(value), taken);
        QCOMPARE(describe(property.read()), describe(after));
    }

    // The property is built while the object exists and used after it is destroyed; the test
    // expects an invalid read and a refused write rather than access to the freed object.
    void objectPropertyOfADestroyedObjectIsEmpty()
    {
        auto kinds = std::make_unique<FakeKinds>();
        const auto property = PropertiesStore::objectProperty(kinds.get(), QStringLiteral("Count"));
        kinds.reset();
        QVERIFY(!property.read().isValid());
        QVERIFY(!property.write(1));
    }

private:
    // Builds a store over the test's own fixtures; the lambdas hold references to members of this
    // object, which outlive every store they are given to.
    std::unique_ptr<PropertiesStore> makeStore(const kestrun::RegionalSettings &settings)
    {
        auto store = std::make_unique<PropertiesStore>(settings);
        // The store reads and writes the file at m_path in the shared temporary folder.
        store->setStorageName(m_path);
        const auto rowValue = [](FakeRow &row) { return PropertiesStore::objectProperty(&row, QStringLiteral("Properties.Value")); };
        const auto window = [this](const char *name) { return PropertiesStore::objectProperty(m_window.get(), QString::fromLatin1(name)); };
        // A hand-made Property of name, reader and writer, for a value with no QObject behind it.
        PropertiesStore::Property tag{QStringLiteral("Tag"), [this] { return QVariant(m_tag); },
                                      [this](const QVariant &value) {
                                          // Only a genuine int is taken: "Tag=5" comes back as an
                                          // integer and is set; any other kind returns false and
                                          // leaves m_tag unchanged.
                                          if (value.metaType().id() != QMetaType::Int)
                                              return false;
                                          m_tag = value.toInt();
                                          return true;
                                      }};
        // The order given here is the section order the expected file shows when the file is
        // rebuilt.
        store->setComponents({
            {QStringLiteral("EditorRowBaselineTime"), {rowValue(m_baselineTime)}},
            {QStringLiteral("EditorRowBeadingTime"), {rowValue(m_beadingTime)}},
            {QStringLiteral("EditorRowDelayReason"), {rowValue(m_delayReason)}},
            {QStringLiteral("EditorRowForwardFlop"), {rowValue(m_forwardFlop)}},
            {QStringLiteral("EditorRowPipeLength"), {rowValue(m_pipeLength)}},
            {QStringLiteral("EditorRowTargetDate"), {PropertiesStore::objectProperty(&m_targetDate, QStringLiteral("Properties.ImageIndex"))}},
            {QStringLiteral("MainForm"), {window("Height"), window("Left"), window("Top"), window("Width")}},
            {QStringLiteral("PredictionMenu"), {tag}},
            {QStringLiteral("StatusBar"), {PropertiesStore::objectProperty(&m_statusBar, QStringLiteral("Visible"))}},
        });
        return store;
    }

    // Replaces the file with exactly the given bytes, so tests can hand the store any text.
    void writeFile(const QByteArray &bytes)
    {
        QFile file(m_path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray fileText() const
    {
        QFile file(m_path);
        // A missing or unreadable file reads as empty bytes rather than failing the test here.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Lives for the whole run, so all tests share one folder and init() must clear the file.
    QTemporaryDir m_dir;
    QString m_path;
    FakeRow m_baselineTime, m_beadingTime, m_delayReason, m_forwardFlop, m_pipeLength, m_targetDate;
    // Held by pointer so init() can replace it and restore all four bounds at once.
    std::unique_ptr<FakeWindow> m_window;
    FakeStatusBar m_statusBar;
    int m_tag = 0;
    // Replaced in init() and by tests that need other regional settings.
    std::unique_ptr<PropertiesStore> m_store;
};

QTEST_GUILESS_MAIN(TestPropertiesStore)
#include "tst_propertiesstore.moc"
