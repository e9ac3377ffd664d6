#include "standin/dataset_query.h"

#include "standin/body_stream.h"
#include "standin/envelope.h"
#include "standin/record_store.h"

#include <QDate>
#include <QDateTime>
#include <QJsonDocument>
#include <QRegularExpression>
#include <array>
#include <sqlite3.h>

namespace standin::dataset {

namespace {

// ---- the whitelists ---------------------------------------------------------------------------

SchemaColumn text(const char *name, const char *label)
{
    return {QString::fromLatin1(name), QStringLiteral("text"), QString::fromUtf8(label)};
}
SchemaColumn typed(const char *name, const char *type, const char *label)
{
    return {QString::fromLatin1(name), QString::fromLatin1(type), QString::fromUtf8(label)};
}
SchemaColumn pointer(const char *name, const char *label, const char *table)
{
    return {QString::fromLatin1(name), QStringLiteral("text"), QString::fromUtf8(label),
            QString::fromLatin1(table), QStringLiteral("objectId")};
}

SchemaTable membersTable()
{
    // Members only: the staff's records share the class and are never read here, nor any
    // password hash, token or code of any record.
    return {QStringLiteral("members"),
            QStringLiteral("_User"),
            QStringLiteral("Üyeler"),
            {text("objectId", "Kimlik"), text("nameSurname", "Ad Soyad"), text("email", "E-posta"),
             text("phone", "Telefon"), text("gender", "Cinsiyet"),
             typed("birthDate", "date", "Doğum Tarihi"), pointer("branchId", "Şube", "branches"),
             typed("isPremium", "boolean", "Mobil Uygulama"), typed("cardNo", "Integer", "Kart No"),
             typed("createdAt", "timestamp with time zone", "Kayıt Tarihi")},
            QStringLiteral("COALESCE(json_extract(fields, '$.isStaff'), 0) = 0"),
            QStringLiteral("Kulübün üyeleri; personel kayıtları listelenmez.")};
}

SchemaTable branchesTable()
{
    return {QStringLiteral("branches"),
            QStringLiteral("Sube"),
            QStringLiteral("Şubeler"),
            {text("objectId", "Kimlik"), text("name", "Şube Adı"), text("branchCode", "Şube Kodu"),
             typed("isActive", "boolean", "Aktif"),
             typed("salonKapasitesi", "integer", "Salon Kapasitesi"),
             typed("openedAt", "timestamp with time zone", "Açılış")}};
}

SchemaTable leadsTable()
{
    return {QStringLiteral("leads"),
            QStringLiteral("Lead"),
            QStringLiteral("Adaylar"),
            {text("objectId", "Kimlik"), pointer("user", "Üye", "members"), text("name", "Başlık"),
             text("status", "Durum"), text("kategoriAdi", "Kategori"),
             text("ownername", "Temsilci"),
             typed("createdAt", "timestamp with time zone", "Oluşturulma")}};
}

// ---- tables of the builders' harder cases ----------------------------------------------------

//! A wide table: 400 columns (body measurements one per column), a pointer to the table itself
//! (a measurement's previous one, joined to itself) and one to the rooms, which have no
//! "objectId" for the pointer to meet.
SchemaTable measurementsTable()
{
    QList<SchemaColumn> columns{text("objectId", "Kimlik"), pointer("userId", "Üye", "members"),
                                pointer("previousId", "Önceki Ölçüm", "measurements"),
                                pointer("roomId", "Ölçüm Odası", "rooms")};
    for (int i = int(columns.size()) + 1; i <= 400; ++i) {
        const QString number = QString::number(i).rightJustified(3, u'0');
        columns.append({QStringLiteral("m") + number, QStringLiteral("numeric"),
                        QStringLiteral("Ölçüm ") + number});
    }
    return {QStringLiteral("measurements"),
            QStringLiteral("VucutOlcum"),
            QStringLiteral("Vücut Ölçümleri"),
            columns,
            QString(),
            QStringLiteral("Üyelerin vücut ölçümleri; her ölçü bir kolon.")};
}

SchemaTable roomsTable()
{
    return {QStringLiteral("rooms"),
            QStringLiteral("TaveloOda"),
            QStringLiteral("Odalar"),
            {text("code", "Oda Kodu"), text("name", "Oda Adı")}};
}

} // namespace

ValueKind kindOfType(const QString &type)
{
    // The client's classes, tested as its operator lists test them: boolean first.
    if (type.contains(QLatin1String("bool")))
        return ValueKind::Boolean;
    for (const char *part : {"date", "timestamp"})
        if (type.contains(QLatin1String(part)))
            return ValueKind::Date;
    for (const char *part : {"double", "integer", "numeric", "decimal"})
        if (type.contains(QLatin1String(part)))
            return ValueKind::Number;
    return ValueKind::Text;
}

const SchemaColumn *SchemaTable::column(const QString &name) const
{
    for (const SchemaColumn &candidate : columns)
        if (candidate.name == name)
            return &candidate;
    return nullptr;
}

const Schema &intelligenceSchema()
{
    static const Schema schema{
        membersTable(),
        {QStringLiteral("packages"),
         QStringLiteral("GymUserPackets"),
         QStringLiteral("Üye Paketleri"),
         {text("objectId", "Kimlik"), pointer("userId", "Üye", "members"),
          text("packName", "Paket"), text("status", "Durum"),
          typed("price", "double precision", "Fiyat"), pointer("branchId", "Şube", "branches"),
          typed("cancel", "boolean", "İptal"),
          typed("createdAt", "timestamp with time zone", "Satış Tarihi")},
         QString(),
         QStringLiteral("Üyelere satılan paketler, iptal edilenler dahil.")},
        {QStringLiteral("payments"),
         QStringLiteral("FinansHareket"),
         QStringLiteral("Ödemeler"),
         {text("objectId", "Kimlik"), pointer("userId", "Üye", "members"),
          pointer("branchId", "Şube", "branches"), text("direction", "Yön"), text("type", "Tür"),
          text("sourceType", "Ödeme Şekli"), typed("meblag", "numeric", "Tutar"),
          text("aciklama", "Açıklama"), typed("createdAt", "timestamp with time zone", "Tarih")}},
        branchesTable(),
        leadsTable(),
        measurementsTable(),
        roomsTable(),
    };
    return schema;
}

const Schema &crmSchema()
{
    static const Schema schema{membersTable(), leadsTable(), branchesTable()};
    return schema;
}

namespace {

QJsonObject columnJson(const SchemaColumn &column)
{
    QJsonObject map{{QStringLiteral("name"), column.name},
                    {QStringLiteral("type"), column.type},
                    {QStringLiteral("column_name"), column.label}};
    return map;
}

const SchemaTable *findTable(const Schema &schema, const QString &name)
{
    for (const SchemaTable &table : schema)
        if (table.table == name)
            return &table;
    return nullptr;
}

} // namespace

QJsonArray schemaJson(const Schema &schema, bool withTargets)
{
    QJsonArray tables;
    for (const SchemaTable &table : schema) {
        QJsonArray columns;
        for (const SchemaColumn &column : table.columns) {
            QJsonObject map = columnJson(column);
            if (!column.pointerTable.isEmpty()) {
                QJsonObject target{{QStringLiteral("table"), column.pointerTable},
                                   {QStringLiteral("column"), column.pointerColumn}};
                const SchemaTable *pointed = findTable(schema, column.pointerTable);
                if (withTargets && pointed) {
                    QJsonArray targets;
                    for (const SchemaColumn &targetColumn : pointed->columns)
                        targets.append(columnJson(targetColumn));
                    target.insert(QStringLiteral("targetColumns"), targets);
                }
                map.insert(QStringLiteral("pointer"), target);
            }
            columns.append(map);
        }
        QJsonObject map{{QStringLiteral("table"), table.table},
                        {QStringLiteral("table_name"), table.label},
                        {QStringLiteral("columns"), columns}};
        if (!table.description.isEmpty())
            map.insert(QStringLiteral("description"), table.description);
        tables.append(map);
    }
    return tables;
}

// ---- the compiler -----------------------------------------------------------------------------

namespace {

constexpr qsizetype kMaxColumns = 100;
constexpr qsizetype kMaxJoins = 10;
constexpr int kMaxRules = 200;
constexpr int kMaxDepth = 10;
constexpr qsizetype kMaxOrder = 20;

[[noreturn]] void refuse(const QString &text)
{
    throw Refusal(400, text);
}

bool isAlias(const QString &alias)
{
    static const QRegularExpression pattern(QStringLiteral("\\A[A-Za-z_][A-Za-z0-9_]*\\z"));
    return alias.size() <= 64 && pattern.match(alias).hasMatch();
}

//! SQL text with its bound values in placeholder order.
struct Fragment
{
    Fragment() = default;
    Fragment(QString text, QVariantList bound = {})
        : sql(std::move(text))
        , values(std::move(bound))
    {}

    QString sql;
    QVariantList values;

    Fragment &operator+=(const Fragment &other)
    {
        sql += other.sql;
        values += other.values;
        return *this;
    }
    Fragment &operator+=(const QString &text)
    {
        sql += text;
        return *this;
    }
};

struct JoinKind
{
    const char *name;
    const char *keyword;
};
constexpr std::array<JoinKind, 4> kJoinKinds{{{"inner", "INNER JOIN"},
                                              {"left", "LEFT JOIN"},
                                              {"right", "RIGHT JOIN"},
                                              {"full", "FULL OUTER JOIN"}}};

enum class Op {
    equals,
    notEquals,
    contains,
    startsWith,
    endsWith,
    greaterThan,
    lessThan,
    greaterOrEqual,
    lessOrEqual,
    isNull,
    isNotNull,
    between,
    inList
};
constexpr std::array<const char *, 13> kOperatorNames{
    "equals",      "notEquals", "contains",       "startsWith",  "endsWith",
    "greaterThan", "lessThan",  "greaterOrEqual", "lessOrEqual", "isNull",
    "isNotNull",   "between",   "inList"};

std::optional<Op> operatorNamed(const QString &name)
{
    for (size_t i = 0; i < kOperatorNames.size(); ++i)
        if (name == QLatin1String(kOperatorNames.at(i)))
            return Op(i);
    return std::nullopt;
}

// The operators the builder offers a column of each kind.
bool offered(Op op, ValueKind kind)
{
    switch (kind) {
    case ValueKind::Boolean:
        return op == Op::equals || op == Op::notEquals || op == Op::isNull || op == Op::isNotNull;
    case ValueKind::Number:
    case ValueKind::Date:
        return op != Op::contains && op != Op::startsWith && op != Op::endsWith && op != Op::inList;
    case ValueKind::Text:
        return true;
    }
    return false;
}

QString likePattern(const QString &value, bool before, bool after)
{
    QString escaped;
    for (const QChar c : value) {
        if (c == u'\\' || c == u'%' || c == u'_')
            escaped += u'\\';
        escaped += c;
    }
    return (before ? QStringLiteral("%") : QString()) + escaped +
           (after ? QStringLiteral("%") : QString());
}

class Compiler
{
public:
    Compiler(const Schema &schema, const QString &tenant)
        : m_schema(schema)
        , m_tenant(tenant)
    {}

    CompiledQuery compile(const QJsonObject &document, qint64 limit, qint64 skip)
    {
        readMain(document);
        readJoins(document);
        const QJsonArray groupBy = list(document, "groupBy");
        readColumns(document, groupBy);

        Fragment head;
        head += QStringLiteral("SELECT ");
        for (qsizetype i = 0; i < m_items.size(); ++i) {
            if (i > 0)
                head += QStringLiteral(", ");
            head += m_items.at(i);
            head += QStringLiteral(" AS c") + QString::number(i);
        }
        head += QStringLiteral(" FROM ");
        head += source(*m_main.table);
        head += QStringLiteral(" AS ") + quoted(m_main.alias);
        for (const Fragment &join : m_joinClauses)
            head += join;
        Fragment where = readWhere(document);
        if (!where.sql.isEmpty()) {
            head += QStringLiteral(" WHERE ");
            head += where;
        }
        if (!groupBy.isEmpty()) {
            head += QStringLiteral(" GROUP BY ");
            for (qsizetype i = 0; i < groupBy.size(); ++i) {
                if (i > 0)
                    head += QStringLiteral(", ");
                const auto [table, column] = reference(object(groupBy.at(i), "groupBy"), "groupBy");
                head += expression(*table, *column);
            }
        }
        const Fragment order = readOrder(document);

        CompiledQuery compiled;
        compiled.columns = m_columns;
        compiled.countSql = QStringLiteral("SELECT COUNT(*) FROM (") + head.sql + u')';
        compiled.countValues = head.values;
        Fragment paged = head;
        paged += order;
        paged += QStringLiteral(" LIMIT ? OFFSET ?");
        paged.values << QVariant(limit > 0 ? limit : qint64(-1)) << QVariant(skip);
        compiled.sql = paged.sql;
        compiled.values = paged.values;
        return compiled;
    }

private:
    struct TableRef
    {
        const SchemaTable *table = nullptr;
        QString alias;
    };

    static QString quoted(const QString &alias) { return u'"' + alias + u'"'; }

    static QJsonArray list(const QJsonObject &map, const char *key)
    {
        const QJsonValue value = map.value(QLatin1String(key));
        if (value.isUndefined() || value.isNull())
            return {};
        if (!value.isArray())
            refuse(QStringLiteral("\"") + QLatin1String(key) +
                   QStringLiteral("\" bir liste olmalı."));
        return value.toArray();
    }
    static QJsonObject object(const QJsonValue &value, const char *what)
    {
        if (!value.isObject())
            refuse(QStringLiteral("\"") + QLatin1String(what) +
                   QStringLiteral("\" bir nesne olmalı."));
        return value.toObject();
    }
    static QString textOf(const QJsonObject &map, const char *key, const char *what)
    {
        const QJsonValue value = map.value(QLatin1String(key));
        if (!value.isString())
            refuse(QStringLiteral("\"") + QLatin1String(what) + u'.' + QLatin1String(key) +
                   QStringLiteral("\" bir metin olmalı."));
        return value.toString();
    }

    //! One table of the club, narrowed by the schema's own condition.
    Fragment source(const SchemaTable &table) const
    {
        Fragment fragment{QStringLiteral("(SELECT objectId, fields, createdAt, updatedAt FROM "
                                         "records WHERE tenant = ? AND class = ?"),
                          {m_tenant, table.className}};
        if (!table.condition.isEmpty())
            fragment += QStringLiteral(" AND (") + table.condition + u')';
        fragment += QStringLiteral(")");
        return fragment;
    }

    //! A listed column of a table object; its JSON path is bound, not written.
    static Fragment expressionOn(const QString &alias, const SchemaColumn &column)
    {
        if (column.name == QLatin1String("objectId") || column.name == QLatin1String("createdAt") ||
            column.name == QLatin1String("updatedAt"))
            return {quoted(alias) + u'.' + column.name, {}};
        return {QStringLiteral("json_extract(") + quoted(alias) + QStringLiteral(".fields, ?)"),
                {QString(QStringLiteral("$.\"") + column.name + u'"')}};
    }
    static Fragment expression(const TableRef &table, const SchemaColumn &column)
    {
        return expressionOn(table.alias, column);
    }

    void readMain(const QJsonObject &document)
    {
        const QJsonValue table = document.value(QStringLiteral("table"));
        if (!table.isString())
            refuse(QStringLiteral("Ana tablo seçilmedi."));
        const SchemaTable *found = findTable(m_schema, table.toString());
        if (!found)
            refuse(QStringLiteral("Tablo tanımlı değil: ") + table.toString());
        m_main = {found, QStringLiteral("main_") + found->table.toLower()};
    }

    void readJoins(const QJsonObject &document)
    {
        const QJsonArray joins = list(document, "joins");
        if (joins.size() > kMaxJoins)
            refuse(QStringLiteral("En fazla %1 JOIN kullanılabilir.").arg(kMaxJoins));
        for (const QJsonValue &value : joins) {
            const QJsonObject entry = object(value, "joins");
            const QString type = entry.value(QStringLiteral("type")).toString();
            const JoinKind *kind = nullptr;
            for (const JoinKind &candidate : kJoinKinds)
                if (type == QLatin1String(candidate.name))
                    kind = &candidate;
            if (!kind)
                refuse(QStringLiteral("Bilinmeyen JOIN tipi: ") + type);
            const QString name = textOf(entry, "table", "joins");
            const SchemaTable *table = findTable(m_schema, name);
            if (!table)
                refuse(QStringLiteral("Tablo tanımlı değil: ") + name);
            const QString alias = textOf(entry, "alias", "joins");
            if (!isAlias(alias))
                refuse(QStringLiteral("Geçersiz tablo takma adı: ") + alias);
            if (alias == m_main.alias || aliasTaken(alias))
                refuse(QStringLiteral("Tablo takma adı iki kez kullanılmış: ") + alias);
            const QJsonObject on = object(entry.value(QStringLiteral("on")), "on");
            const QString left =
                textOf(object(on.value(QStringLiteral("left")), "on.left"), "column", "on.left");
            const QString right =
                textOf(object(on.value(QStringLiteral("right")), "on.right"), "column", "on.right");
            const SchemaColumn *leftColumn = m_main.table->column(left);
            if (!leftColumn)
                refuse(QStringLiteral("JOIN kolonu tanımlı değil: ") + m_main.table->table + u'.' +
                       left);
            const SchemaColumn *rightColumn = table->column(right);
            if (!rightColumn)
                refuse(QStringLiteral("JOIN kolonu tanımlı değil: ") + table->table + u'.' + right);
            const TableRef joined{table, alias};
            Fragment clause;
            clause += u' ' + QString::fromLatin1(kind->keyword) + u' ';
            clause += source(*table);
            clause += QStringLiteral(" AS ") + quoted(alias) + QStringLiteral(" ON ");
            clause += expression(joined, *rightColumn);
            clause += QStringLiteral(" = ");
            clause += expression(m_main, *leftColumn);
            m_joins.append(joined);
            m_joinClauses.append(clause);
        }
    }

    bool aliasTaken(const QString &alias) const
    {
        for (const TableRef &join : m_joins)
            if (join.alias == alias)
                return true;
        return false;
    }

    const TableRef *tableOf(const QString &table, const QString &alias) const
    {
        if (table == m_main.table->table && alias == m_main.alias)
            return &m_main;
        for (const TableRef &join : m_joins)
            if (join.table->table == table && join.alias == alias)
                return &join;
        return nullptr;
    }

    std::pair<const TableRef *, const SchemaColumn *> reference(const QJsonObject &map,
                                                                const char *what) const
    {
        const QString table = textOf(map, "table", what);
        const QString alias = textOf(map, "tableAlias", what);
        const QString name = textOf(map, "name", what);
        const TableRef *owner = tableOf(table, alias);
        if (!owner)
            refuse(QStringLiteral("Tablo sorguda yok: ") + table + u'.' + alias);
        const SchemaColumn *column = owner->table->column(name);
        if (!column)
            refuse(QStringLiteral("Kolon tanımlı değil: ") + table + u'.' + name);
        return {owner, column};
    }

    void readColumns(const QJsonObject &document, const QJsonArray &groupBy)
    {
        const QJsonArray columns = list(document, "columns");
        if (columns.isEmpty())
            refuse(QStringLiteral("Kolon seçilmedi."));
        if (columns.size() > kMaxColumns)
            refuse(QStringLiteral("En fazla %1 kolon seçilebilir.").arg(kMaxColumns));
        QStringList groupedNames;
        for (const QJsonValue &value : groupBy) {
            const QJsonObject entry = object(value, "groupBy");
            const auto [table, column] = reference(entry, "groupBy");
            bool selected = false;
            for (const QJsonValue &candidate : columns) {
                const QJsonObject map = candidate.toObject();
                selected =
                    selected ||
                    (map.value(QStringLiteral("table")) == entry.value(QStringLiteral("table")) &&
                     map.value(QStringLiteral("tableAlias")) ==
                         entry.value(QStringLiteral("tableAlias")) &&
                     map.value(QStringLiteral("name")) == entry.value(QStringLiteral("name")));
            }
            if (!selected)
                refuse(QStringLiteral("Gruplama kolonu seçili değil: ") + table->table->table +
                       u'.' + column->name);
            groupedNames.append(column->name);
        }
        QStringList keys;
        for (const QJsonValue &value : columns) {
            const QJsonObject entry = object(value, "columns");
            const auto [table, column] = reference(entry, "columns");
            const QJsonValue alias = entry.value(QStringLiteral("alias"));
            QString key;
            if (alias.isUndefined() || alias.isNull()) {
                key = table->table->table + u'.' + column->name;
            } else {
                if (!alias.isString() || !isAlias(alias.toString()))
                    refuse(QStringLiteral("Geçersiz kolon takma adı: ") + alias.toString());
                key = alias.toString();
            }
            if (keys.contains(key))
                refuse(QStringLiteral("Kolon adı iki kez kullanılmış: ") + key);
            keys.append(key);
            const ValueKind kind = kindOfType(column->type);
            const Fragment plain = expression(*table, *column);
            // As the preview shows it: a column not grouped by name is summed or counted.
            if (groupBy.isEmpty() || groupedNames.contains(column->name)) {
                m_items.append(plain);
                m_columns.append({key, kind});
            } else if (kind == ValueKind::Number) {
                m_items.append(Fragment{QStringLiteral("SUM(") + plain.sql + u')', plain.values});
                m_columns.append({key, kind, true});
            } else {
                m_items.append(Fragment{QStringLiteral("COUNT(") + plain.sql + u')', plain.values});
                m_columns.append({key, ValueKind::Number, true});
            }
        }
    }

    Fragment readWhere(const QJsonObject &document)
    {
        QList<Fragment> parts;
        for (const QJsonValue &value : list(document, "filters")) {
            Fragment group = readGroup(object(value, "filters"), 1);
            if (!group.sql.isEmpty())
                parts.append(group);
        }
        Fragment where;
        for (qsizetype i = 0; i < parts.size(); ++i) {
            if (i > 0)
                where += QStringLiteral(" AND ");
            where += QStringLiteral("(");
            where += parts.at(i);
            where += QStringLiteral(")");
        }
        return where;
    }

    Fragment readGroup(const QJsonObject &group, int depth)
    {
        if (depth > kMaxDepth)
            refuse(
                QStringLiteral("Filtre grupları en fazla %1 kat iç içe olabilir.").arg(kMaxDepth));
        const QString name = group.value(QStringLiteral("operator")).toString();
        QString joiner;
        if (name.compare(QLatin1String("and"), Qt::CaseInsensitive) == 0)
            joiner = QStringLiteral(" AND ");
        else if (name.compare(QLatin1String("or"), Qt::CaseInsensitive) == 0)
            joiner = QStringLiteral(" OR ");
        else
            refuse(QStringLiteral("Bilinmeyen grup operatörü: ") + name);
        QList<Fragment> parts;
        for (const QJsonValue &value : list(group, "filters")) {
            if (++m_rules > kMaxRules)
                refuse(QStringLiteral("En fazla %1 filtre kullanılabilir.").arg(kMaxRules));
            Fragment condition = readRule(object(value, "filters"));
            if (!condition.sql.isEmpty())
                parts.append(condition);
        }
        for (const QJsonValue &value : list(group, "groups")) {
            Fragment nested = readGroup(object(value, "groups"), depth + 1);
            if (!nested.sql.isEmpty())
                parts.append(Fragment{u'(' + nested.sql + u')', nested.values});
        }
        Fragment joined;
        for (qsizetype i = 0; i < parts.size(); ++i) {
            if (i > 0)
                joined += joiner;
            joined += parts.at(i);
        }
        return joined;
    }

    //! The rule's column read through a pointer column: the target row the pointer names.
    Fragment throughPointer(const QString &path, const QString &targetTable,
                            const QString &targetName)
    {
        const QStringList segments = path.split(u'.');
        if (segments.size() > 2)
            refuse(QStringLiteral("İşaretçi yolu tanımlı değil: ") + path);
        const TableRef *owner = &m_main;
        if (segments.size() == 2) {
            owner = nullptr;
            for (const TableRef &join : m_joins)
                if (!owner && join.table->table == segments.first())
                    owner = &join;
            if (!owner)
                refuse(QStringLiteral("İşaretçi yolu tanımlı değil: ") + path);
        }
        const SchemaColumn *pointerColumn = owner->table->column(segments.last());
        if (!pointerColumn || pointerColumn->pointerTable.isEmpty() ||
            pointerColumn->pointerTable != targetTable)
            refuse(QStringLiteral("İşaretçi yolu tanımlı değil: ") + path);
        const SchemaTable *target = findTable(m_schema, targetTable);
        const SchemaColumn *column = target ? target->column(targetName) : nullptr;
        const SchemaColumn *key = target ? target->column(pointerColumn->pointerColumn) : nullptr;
        if (!column || !key)
            refuse(QStringLiteral("Kolon tanımlı değil: ") + targetTable + u'.' + targetName);
        const QString alias = QStringLiteral("p") + QString::number(m_pointers++);
        Fragment fragment;
        fragment += QStringLiteral("(SELECT ");
        fragment += expressionOn(alias, *column);
        fragment += QStringLiteral(" FROM ");
        fragment += source(*target);
        fragment += QStringLiteral(" AS ") + quoted(alias) + QStringLiteral(" WHERE ");
        fragment += expressionOn(alias, *key);
        fragment += QStringLiteral(" = ");
        fragment += expression(*owner, *pointerColumn);
        fragment += QStringLiteral(" LIMIT 1)");
        m_lastKind = kindOfType(column->type);
        m_lastColumn = targetTable + u'.' + targetName;
        return fragment;
    }

    QVariant typed(const QString &value) const
    {
        const QString trimmed = value.trimmed();
        switch (m_lastKind) {
        case ValueKind::Text:
            return value;
        case ValueKind::Number: {
            bool ok = false;
            const double number = trimmed.toDouble(&ok);
            if (!ok || !std::isfinite(number))
                refuse(QStringLiteral("Değer sayı olmalı: ") + m_lastColumn);
            return number;
        }
        case ValueKind::Boolean:
            if (trimmed == QLatin1String("true") || trimmed == QLatin1String("1"))
                return qint64(1);
            if (trimmed == QLatin1String("false") || trimmed == QLatin1String("0"))
                return qint64(0);
            refuse(QStringLiteral("Değer true ya da false olmalı: ") + m_lastColumn);
        case ValueKind::Date:
            if (QDate::fromString(trimmed, Qt::ISODate).isValid() ||
                QDateTime::fromString(trimmed, Qt::ISODateWithMs).isValid())
                return trimmed;
            refuse(QStringLiteral("Değer tarih olmalı (YYYY-AA-GG): ") + m_lastColumn);
        }
        return {};
    }

    Fragment readRule(const QJsonObject &rule)
    {
        const QJsonObject reference =
            object(rule.value(QStringLiteral("column")), "filters.column");
        const QString opName = textOf(rule, "operator", "filters");
        const std::optional<Op> op = operatorNamed(opName);
        if (!op)
            refuse(QStringLiteral("Bilinmeyen filtre operatörü: ") + opName);
        const QJsonValue valueField = rule.value(QStringLiteral("value"));
        if (!valueField.isUndefined() && !valueField.isNull() && !valueField.isString())
            refuse(QStringLiteral("\"filters.value\" bir metin olmalı."));
        const QString value = valueField.toString();
        const QJsonValue path = rule.value(QStringLiteral("pointerPath"));
        if (!path.isUndefined() && !path.isNull() && !path.isString())
            refuse(QStringLiteral("\"filters.pointerPath\" bir metin olmalı."));
        Fragment column;
        if (path.isString()) {
            column = throughPointer(path.toString(), textOf(reference, "table", "filters.column"),
                                    textOf(reference, "name", "filters.column"));
        } else {
            const auto [table, schemaColumn] = this->reference(reference, "filters.column");
            column = expression(*table, *schemaColumn);
            m_lastKind = kindOfType(schemaColumn->type);
            m_lastColumn = table->table->table + u'.' + schemaColumn->name;
        }
        if (!offered(*op, m_lastKind))
            refuse(QStringLiteral("Bu operatör bu kolonda kullanılamaz: ") + opName +
                   QStringLiteral(" (") + m_lastColumn + u')');
        if (*op == Op::isNull)
            return {column.sql + QStringLiteral(" IS NULL"), column.values};
        if (*op == Op::isNotNull)
            return {column.sql + QStringLiteral(" IS NOT NULL"), column.values};
        // A rule left without a value does not filter, as the preview leaves it out.
        if (value.trimmed().isEmpty())
            return {};
        Fragment condition = column;
        switch (*op) {
        case Op::equals:
        case Op::notEquals:
        case Op::greaterThan:
        case Op::lessThan:
        case Op::greaterOrEqual:
        case Op::lessOrEqual: {
            const char *sign = *op == Op::equals           ? " = ?"
                               : *op == Op::notEquals      ? " != ?"
                               : *op == Op::greaterThan    ? " > ?"
                               : *op == Op::lessThan       ? " < ?"
                               : *op == Op::greaterOrEqual ? " >= ?"
                                                           : " <= ?";
            condition += QString::fromLatin1(sign);
            condition.values.append(typed(value));
            break;
        }
        case Op::contains:
        case Op::startsWith:
        case Op::endsWith:
            condition += QStringLiteral(" LIKE ? ESCAPE '\\'");
            condition.values.append(likePattern(value, *op != Op::startsWith, *op != Op::endsWith));
            break;
        case Op::between: {
            const QStringList pieces = value.split(u',');
            if (pieces.size() != 2)
                refuse(QStringLiteral("Aralık iki değer olmalı (virgülle): ") + m_lastColumn);
            condition += QStringLiteral(" BETWEEN ? AND ?");
            condition.values << typed(pieces.at(0)) << typed(pieces.at(1));
            break;
        }
        case Op::inList: {
            const QStringList pieces = value.split(u',');
            if (pieces.size() > kMaxListValues)
                refuse(QStringLiteral("Liste en fazla %1 değer olabilir: ").arg(kMaxListValues) +
                       m_lastColumn);
            condition += QStringLiteral(" IN (");
            for (qsizetype i = 0; i < pieces.size(); ++i) {
                condition += i > 0 ? QStringLiteral(", ?") : QStringLiteral("?");
                condition.values.append(typed(pieces.at(i)));
            }
            condition += QStringLiteral(")");
            break;
        }
        case Op::isNull:
        case Op::isNotNull:
            break;
        }
        return condition;
    }

    Fragment readOrder(const QJsonObject &document)
    {
        const QJsonArray order = list(document, "orderBy");
        if (order.size() > kMaxOrder)
            refuse(QStringLiteral("En fazla %1 sıralama kullanılabilir.").arg(kMaxOrder));
        Fragment fragment;
        for (qsizetype i = 0; i < order.size(); ++i) {
            const QJsonObject entry = object(order.at(i), "orderBy");
            const auto [table, column] = reference(
                object(entry.value(QStringLiteral("column")), "orderBy.column"), "orderBy.column");
            fragment += i == 0 ? QStringLiteral(" ORDER BY ") : QStringLiteral(", ");
            fragment += expression(*table, *column);
            fragment += entry.value(QStringLiteral("direction")) == QLatin1String("DESC")
                            ? QStringLiteral(" DESC")
                            : QStringLiteral(" ASC");
        }
        return fragment;
    }

    const Schema &m_schema;
    QString m_tenant;
    TableRef m_main;
    QList<TableRef> m_joins;
    QList<Fragment> m_joinClauses;
    QList<Fragment> m_items;
    QList<OutputColumn> m_columns;
    int m_rules = 0;
    int m_pointers = 0;
    ValueKind m_lastKind = ValueKind::Text;
    QString m_lastColumn;
};

} // namespace

CompiledQuery compile(const QJsonObject &document, const Schema &schema, const QString &tenant,
                      qint64 limit, qint64 skip)
{
    return Compiler(schema, tenant).compile(document, limit, skip);
}

QJsonArray columnKeys(const CompiledQuery &query)
{
    QJsonArray keys;
    for (const OutputColumn &column : query.columns)
        keys.append(column.key);
    return keys;
}

// ---- running ----------------------------------------------------------------------------------

namespace {

QString queryTimedOut()
{
    return QStringLiteral("Sorgu süre sınırını aştı; filtreleri daraltıp yeniden deneyin.");
}

//! A read-only connection of its own with a statement on it; the statement may be stepped
//! from one thread after another (never two at once).
class ReadOnlyQuery
{
public:
    ReadOnlyQuery(const QString &path, const QString &sql, const QVariantList &values,
                  std::chrono::milliseconds timeLimit)
        : m_timeLimit(timeLimit)
    {
        const QByteArray file = path.toUtf8();
        if (sqlite3_open_v2(file.constData(), &m_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_FULLMUTEX,
                            nullptr) != SQLITE_OK)
            fail();
        sqlite3_busy_timeout(m_db, 5000);
        sqlite3_progress_handler(m_db, 1000, &ReadOnlyQuery::pastDeadline, this);
        restartClock();
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &m_statement, nullptr) !=
            SQLITE_OK)
            fail();
        for (int i = 0; i < values.size(); ++i)
            bind(i + 1, values.at(i));
    }
    ~ReadOnlyQuery()
    {
        sqlite3_finalize(m_statement);
        sqlite3_close_v2(m_db);
    }
    ReadOnlyQuery(const ReadOnlyQuery &) = delete;
    ReadOnlyQuery &operator=(const ReadOnlyQuery &) = delete;

    void restartClock() { m_deadline = std::chrono::steady_clock::now() + m_timeLimit; }

    //! The next row, false after the last.
    bool step()
    {
        const int result = sqlite3_step(m_statement);
        if (result == SQLITE_ROW)
            return true;
        if (result == SQLITE_DONE)
            return false;
        if (result == SQLITE_INTERRUPT)
            throw Refusal(408, queryTimedOut());
        fail();
    }

    QJsonValue value(int column) const
    {
        switch (sqlite3_column_type(m_statement, column)) {
        case SQLITE_INTEGER:
            return QJsonValue(qint64(sqlite3_column_int64(m_statement, column)));
        case SQLITE_FLOAT:
            return sqlite3_column_double(m_statement, column);
        case SQLITE_NULL:
            return QJsonValue();
        default:
            return QString::fromUtf8(
                reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column)),
                sqlite3_column_bytes(m_statement, column));
        }
    }

private:
    static int pastDeadline(void *self)
    {
        return std::chrono::steady_clock::now() > static_cast<ReadOnlyQuery *>(self)->m_deadline;
    }

    void bind(int index, const QVariant &value)
    {
        int result = SQLITE_OK;
        switch (value.typeId()) {
        case QMetaType::Double:
            result = sqlite3_bind_double(m_statement, index, value.toDouble());
            break;
        case QMetaType::LongLong:
        case QMetaType::Int:
            result = sqlite3_bind_int64(m_statement, index, value.toLongLong());
            break;
        default: {
            const QByteArray text = value.toString().toUtf8();
            result = sqlite3_bind_text(m_statement, index, text.constData(), int(text.size()),
                                       SQLITE_TRANSIENT);
        }
        }
        if (result != SQLITE_OK)
            fail();
    }

    [[noreturn]] void fail() const
    {
        throw StoreError(std::string("dataset query: ") +
                         (m_db ? sqlite3_errmsg(m_db) : "cannot open the database"));
    }

    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_statement = nullptr;
    std::chrono::milliseconds m_timeLimit;
    std::chrono::steady_clock::time_point m_deadline;
};

QJsonObject rowOf(const ReadOnlyQuery &query, const QList<OutputColumn> &columns)
{
    QJsonObject row;
    for (int i = 0; i < columns.size(); ++i) {
        QJsonValue value = query.value(i);
        // JSON booleans come back from json_extract as 1 and 0.
        if (columns.at(i).kind == ValueKind::Boolean && !columns.at(i).counted && value.isDouble())
            value = value.toInteger() != 0;
        row.insert(columns.at(i).key, value);
    }
    return row;
}

qint64 countOf(const QString &path, const CompiledQuery &query, std::chrono::milliseconds limit)
{
    ReadOnlyQuery count(path, query.countSql, query.countValues, limit);
    return count.step() ? count.value(0).toInteger() : 0;
}

class RowsStream final : public BodyStream
{
public:
    RowsStream(const QString &path, CompiledQuery query, qint64 total,
               std::chrono::milliseconds timeLimit)
        : m_query(std::move(query))
        , m_rows(path, m_query.sql, m_query.values, timeLimit)
        , m_total(total)
    {}

    QByteArray next() override
    {
        constexpr int kRowsPerPiece = 500;
        if (m_ended)
            return {};
        QByteArray piece;
        if (!m_started) {
            m_started = true;
            piece = QByteArrayLiteral("{\"success\":true,\"result\":{\"items\":[");
        }
        m_rows.restartClock();
        for (int i = 0; i < kRowsPerPiece; ++i) {
            if (!m_rows.step()) {
                m_ended = true;
                piece += QByteArrayLiteral("],\"totalCount\":") + QByteArray::number(m_total) +
                         QByteArrayLiteral(",\"columns\":") +
                         QJsonDocument(columnKeys(m_query)).toJson(QJsonDocument::Compact) +
                         QByteArrayLiteral("}}");
                break;
            }
            if (m_written++ > 0)
                piece += ',';
            piece += QJsonDocument(rowOf(m_rows, m_query.columns)).toJson(QJsonDocument::Compact);
        }
        return piece;
    }

private:
    CompiledQuery m_query;
    ReadOnlyQuery m_rows;
    qint64 m_total;
    qint64 m_written = 0;
    bool m_started = false;
    bool m_ended = false;
};

} // namespace

QueryRows run(const QString &databasePath, const CompiledQuery &query,
              std::chrono::milliseconds timeLimit)
{
    QueryRows rows;
    rows.totalCount = countOf(databasePath, query, timeLimit);
    ReadOnlyQuery page(databasePath, query.sql, query.values, timeLimit);
    while (page.step())
        rows.items.append(rowOf(page, query.columns));
    return rows;
}

std::shared_ptr<BodyStream> stream(const QString &databasePath, CompiledQuery query,
                                   std::chrono::milliseconds timeLimit)
{
    // Counted first, while a time-out can still be answered as a refusal.
    const qint64 total = countOf(databasePath, query, timeLimit);
    return std::make_shared<RowsStream>(databasePath, std::move(query), total, timeLimit);
}

} // namespace standin::dataset
