// SPDX-License-Identifier: MIT
#include "ui/widgets/propertiesstore.h"

#include "support/settingsfile.h"
#include "ui/widgets/datetimevalue.h"

#include <QDate>
#include <QMetaProperty>
#include <QPointer>
#include <QStringList>

#include <algorithm>
#include <limits>

namespace {

// The class part of every section name: sectionName("Form1") gives "Form1:
// TcxPropertiesStoreComponent".
const QString kEntryClassName = QStringLiteral("TcxPropertiesStoreComponent");

// Enumerations count as integral too, so an enum property is converted and stored as a whole
// number, in the same way as an int.
bool isIntegral(QMetaType type)
{
    switch (type.id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return (type.flags() & QMetaType::IsEnumeration) != 0;
    }
}

// Only a value whose meta-type is a pointer to a QObject yields an object. Any other value, an int
// included, yields nullptr, which ends the walk in resolve.
QObject *objectIn(const QVariant &value)
{
    if (!(value.metaType().flags() & QMetaType::PointerToQObject))
        return nullptr;
    return *static_cast<QObject *const *>(value.constData());
}

// The object that owns the last property of a path, with that property's meta-data. It is looked
// up again on every read and write.
struct Target {
    QObject *object = nullptr;
    QMetaProperty property;
};

// Each name but the last is read as a QObject* property. For "Properties.Value", "Properties" is
// read from root, then "Value" is looked up on the object it holds. A null root, a non-object step
// or an unknown last name gives nullopt.
std::optional<Target> resolve(QObject *root, const QStringList &names)
{
    QObject *object = root;
    for (qsizetype i = 0; object != nullptr && i + 1 < names.size(); ++i)
        object = objectIn(object->property(names[i].toUtf8().constData()));
    if (object == nullptr)
        return std::nullopt;
    const int index = object->metaObject()->indexOfProperty(names.back().toUtf8().constData());
    if (index < 0)
        return std::nullopt;
    return Target{object, object->metaObject()->property(index)};
}

// A date-time gives its days field, and an int or double gives itself. Text gives nullopt, so a
// double property refuses "1.5" that arrives as a string.
std::optional<double> daysOf(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<DateTimeValue>())
        return value.value<DateTimeValue>().days;
    if (value.metaType().id() == QMetaType::Int || value.metaType().id() == QMetaType::Double)
        return value.toDouble();
    return std::nullopt;
}

// The value a property of the given type takes, or an invalid QVariant when it takes none.
QVariant convertedFor(QMetaType type, const QVariant &value)
{
    const int id = value.metaType().id();
    if (type.id() == QMetaType::QVariant)
        return value;
    // A bool property takes only the words; a value that arrives as a real bool is refused as
    // well.
    if (type.id() == QMetaType::Bool) {
        if (id != QMetaType::QString)
            return {};
        const QString word = value.toString();
        if (word.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (word.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return false;
        return {};
    }
    if (isIntegral(type)) {
        // A quoted whole number arrives as text, which an integer property converts.
        if (id == QMetaType::QString) {
            const auto integer = kestrun::readStoreInteger(value.toString().toStdString());
            return integer ? QVariant(int(*integer)) : QVariant();
        }
        // A double such as 2.5 is refused rather than truncated.
        return id == QMetaType::Int ? value : QVariant();
    }
    // An integer widens: 3 is written as 3.0.
    if (type.id() == QMetaType::Double || type.id() == QMetaType::Float) {
        const auto days = daysOf(value);
        return days ? QVariant(*days) : QVariant();
    }
    if (type == QMetaType::fromType<DateTimeValue>()) {
        const auto days = daysOf(value);
        return days ? QVariant::fromValue(DateTimeValue{*days}) : QVariant();
    }
    if (type.id() == QMetaType::QString) {
        if (id == QMetaType::QString)
            return value;
        // 7 becomes "7"; a double is refused.
        return id == QMetaType::Int ? QVariant(QString::number(value.toInt())) : QVariant();
    }
    // Any other type gets the value unchanged, and QMetaProperty::write decides whether it
    // converts.
    return value;
}

} // namespace

PropertiesStore::PropertiesStore(const kestrun::RegionalSettings &settings, QObject *parent)
    : QObject(parent), m_settings(settings)
{
}

QString PropertiesStore::sectionName(const QString &component)
{
    return component + QStringLiteral(": ") + kEntryClassName;
}

// A date-time is checked before the switch because its meta-type is not one of the built-in ids.
// An integral value outside the int32 range, such as 3000000000, is stored as a double. Other
// types are stored as text when Qt can convert them. Nullopt means the key is not written.
std::optional<kestrun::StoreValue> PropertiesStore::storeValueOf(const QVariant &value)
{
    if (!value.isValid())
        return std::nullopt;
    const QMetaType type = value.metaType();
    if (type == QMetaType::fromType<DateTimeValue>())
        return kestrun::StoredDateTime{value.value<DateTimeValue>().days};
    switch (type.id()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Double:
    case QMetaType::Float:
        return value.toDouble();
    case QMetaType::QString:
        return value.toString().toStdString();
    default:
        break;
    }
    if (isIntegral(type)) {
        bool exact = false;
        const qlonglong integer = value.toLongLong(&exact);
        if (exact && integer >= std::numeric_limits<std::int32_t>::min() && integer <= std::numeric_limits<std::int32_t>::max())
            return static_cast<std::int32_t>(integer);
        return value.toDouble();
    }
    if (value.canConvert<QString>())
        return value.toString().toStdString();
    return std::nullopt;
}

// std::visit needs a branch for every alternative of StoreValue.
QVariant PropertiesStore::variantOf(const kestrun::StoreValue &value)
{
    struct Converter {
        QVariant operator()(const std::string &text) const { return QString::fromStdString(text); }
        QVariant operator()(std::int32_t integer) const { return static_cast<int>(integer); }
        QVariant operator()(double number) const { return number; }
        QVariant operator()(kestrun::StoredDateTime moment) const { return QVariant::fromValue(DateTimeValue{moment.days}); }
        QVariant operator()(bool flag) const { return flag; }
    };
    return std::visit(Converter{}, value);
}

// The root is held in a QPointer so that, once the object is deleted, it reads as null: reads give
// no value and writes are refused. The path is resolved again on every call, so an intermediate
// object replaced later is followed.
PropertiesStore::Property PropertiesStore::objectProperty(QObject *object, const QString &path)
{
    const QStringList names = path.split(QLatin1Char('.'));
    const QPointer<QObject> root(object);
    auto read = [root, names]() -> QVariant {
        const auto target = resolve(root.data(), names);
        return target ? target->property.read(target->object) : QVariant();
    };
    auto write = [root, names](const QVariant &value) -> bool {
        const auto target = resolve(root.data(), names);
        if (!target || !target->property.isWritable())
            return false;
        // The value is converted before writing, and a conversion that yields an invalid QVariant
        // counts as a refusal.
        const QVariant converted = convertedFor(target->property.metaType(), value);
        return converted.isValid() && target->property.write(target->object, converted);
    };
    return {path, std::move(read), std::move(write)};
}

namespace {

// The key under which m_refused records one property of one section.
QString refusedKey(const QString &component, const QString &path)
{
    return component + QLatin1Char('\n') + path;
}

// Gives the text the property's current value would be stored as. Nullopt when the property has no
// reader, reads no value, or storeValueOf has no store kind for the value.
std::optional<std::string> encodedValue(const PropertiesStore::Property &property,
                                        const kestrun::RegionalSettings &settings)
{
    const auto value = property.read ? PropertiesStore::storeValueOf(property.read()) : std::nullopt;
    if (!value)
        return std::nullopt;
    return kestrun::encodeStoreValue(*value, settings);
}

} // namespace

void PropertiesStore::RestoreProperties()
{
    restoreFrom(SettingsFile(m_storageName).read());
}

void PropertiesStore::restoreFrom(const IniDocument &document)
{
    // Refusals are cleared first, so only those of the latest restore are kept.
    m_refused.clear();
    // Read once, so every key in one restore is read against the same year.
    const int currentYear = QDate::currentDate().year();
    for (const Entry &entry : m_components) {
        const IniDocument::Section *section = document.findSection(sectionName(entry.component).toStdString());
        if (section == nullptr)
            continue;
        for (const IniDocument::Key &key : section->keys) {
            const QString path = QString::fromStdString(key.name);
            // The first listed property whose path matches exactly takes the key.
            const auto property = std::ranges::find_if(entry.properties, [&path](const Property &p) { return p.path == path; });
            // The empty-named opening key ("=") matches no property and is skipped.
            if (key.name.empty() || property == entry.properties.end() || !property->write)
                continue;
            // A refused value leaves the property as it was; the next keys still apply.
            if (property->write(variantOf(kestrun::readStoreValue(key.value, m_settings, currentYear))))
                m_refused.remove(refusedKey(entry.component, path));
            else
                m_refused.insert(refusedKey(entry.component, path),
                                 {key.value, encodedValue(*property, m_settings).value_or(std::string())});
        }
    }
}

void PropertiesStore::StoreProperties(bool recreate)
{
    const SettingsFile file(m_storageName);
    // Without recreate, sections that are not store sections survive from the file as it was read.
    IniDocument document = recreate ? IniDocument() : file.read();
    storeInto(document);
    file.write(document);
}

void PropertiesStore::storeInto(IniDocument &document) const
{
    for (const Entry &entry : m_components) {
        std::string name = sectionName(entry.component).toStdString();
        IniDocument::Section *section = document.findSection(name);
        if (section != nullptr) {
            // The found section takes the name as listed, then loses all of its old keys.
            section->name = std::move(name);
            section->keys.clear();
        } else {
            section = &document.addSection(std::move(name));
        }
        // Every section opens with the empty key and value.
        section->add({}, {});
        for (const Property &property : entry.properties) {
            std::optional<std::string> text = encodedValue(property, m_settings);
            const auto refused = m_refused.constFind(refusedKey(entry.component, property.path));
            // Suppose "1,5" was refused and the property still holds 0, so its own text was "0"
            // then and is "0" now: "1,5" is written back. Once the property holds 2, "2" is
            // written instead.
            if (refused != m_refused.cend() && text.value_or(std::string()) == refused->ownText)
                text = refused->fileText;
            if (text)
                section->add(property.path.toStdString(), std::move(*text));
        }
    }
}
