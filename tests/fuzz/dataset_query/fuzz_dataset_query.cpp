// The stand-in's dataset compiler (standin/dataset_query.h) and the reader of a member's text as
// written (standin/json_member_text.h), over whatever a client sends.
// Properties:
//   - a document either compiles or is refused with 400 and a text, never another failure;
//   - a compiled statement has one bound value per placeholder, its count statement too;
//   - no text of the document can reach the statement as anything but a quoted identifier:
//     apart from its own fixed literals the statement holds no quote, comment or ";", and
//     every double quote closes a name of ^[A-Za-z_][A-Za-z0-9_]*$;
//   - the member text found for a key reads back as the parsed object's value, unless the key
//     is written twice.
// Input: a JSON text (the document; its "payload" member for the text reader).

#include "fuzz_support.h"
#include "standin/dataset_query.h"
#include "standin/envelope.h"
#include "standin/json_member_text.h"

#include <QJsonArray>
#include <QRegularExpression>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    const QByteArray text(reinterpret_cast<const char *>(data), qsizetype(size));
    const QJsonDocument document = QJsonDocument::fromJson(text);

    const std::optional<QByteArray> member = standin::memberText(text, QStringLiteral("payload"));
    if (member) {
        const QJsonDocument wrapped = QJsonDocument::fromJson("[" + *member + "]");
        FUZZ_CHECK(wrapped.isArray());
        if (document.isObject() && text.count("\"payload\"") == 1)
            FUZZ_CHECK(wrapped.array().first() ==
                       document.object().value(QStringLiteral("payload")));
    }

    if (!document.isObject())
        return 0;
    try {
        const standin::dataset::CompiledQuery query =
            standin::dataset::compile(document.object(), standin::dataset::intelligenceSchema(),
                                      QStringLiteral("100200"), 20, 0);
        FUZZ_CHECK(query.sql.count(u'?') == query.values.size());
        FUZZ_CHECK(query.countSql.count(u'?') == query.countValues.size());
        // What is left once the statement's own literals and its quoted identifiers are taken
        // out holds no quote, no comment and no second statement: nothing a value could open.
        QString rest = query.sql + u' ' + query.countSql;
        rest.remove(QStringLiteral("'$.isStaff'")).remove(QStringLiteral("ESCAPE '\\'"));
        static const QRegularExpression quotedName(QStringLiteral("\"[A-Za-z_][A-Za-z0-9_]*\""));
        rest.remove(quotedName);
        FUZZ_CHECK(!rest.contains(u'\'') && !rest.contains(u'"') && !rest.contains(u';'));
        FUZZ_CHECK(!rest.contains(QStringLiteral("--")) && !rest.contains(QStringLiteral("/*")));
        static const QRegularExpression plain(QStringLiteral("\\A[A-Za-z0-9_ ,.()=?<>!*]*\\z"));
        FUZZ_CHECK(plain.match(rest).hasMatch());
    } catch (const standin::Refusal &refusal) {
        FUZZ_CHECK(refusal.status() == 400 && !refusal.text().isEmpty());
    }
    return 0;
}
