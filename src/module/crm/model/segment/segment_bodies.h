#pragma once

// The bodies the segment, strategy and flow clients send, keys in the order the server reads
// them. Pure, so that tests read them without a server.

#include "core/model/ordered_json.h"

#include <QJsonArray>
#include <QList>
#include <QString>
#include <optional>

namespace crm {

//! {"name", "description"}: both trimmed; an empty description goes as "" (never null).
core::OrderedJsonObject segmentBody(const QString &name, const QString &description);

//! One goal row of a strategy dialog: the wording and how it is measured.
struct StratejiHedef
{
    QString hedef = {};
    QString olcum = {};
    bool operator==(const StratejiHedef &) const = default;
};

struct StratejiFields
{
    QString name = {};
    QString type = {};
    QString aciklama = {};
    QList<StratejiHedef> hedefler = {};
};

//! A strategy's goals as stored ("hedefler"; a missing wording or measure reads as "").
QList<StratejiHedef> stratejiHedefleri(const QJsonObject &strateji);

//! {"name", "type", "aciklama", "hedefler", "startDate", "expiryDate"}: texts trimmed, every
//! goal row in order (empty ones too) as {"hedef", "olcum"}, both dates null.
core::OrderedJsonObject stratejiBody(const StratejiFields &strateji);

//! A new item of a flow: a root question (no parent), an answer (its question's id) or a
//! follow-up question (its answer's id).
struct AkisKalemFields
{
    bool isQuestion = true;
    int orderNo = 1;
    std::optional<QString> parentId = {};
    std::optional<QString> questionText = {};
    std::optional<QString> answerText = {};
    std::optional<QString> description = {};
};

//! {"parentId", "isQuestion", "questionText", "answerText", "answerType", "description",
//! "orderNo"}: every key always; a question carries its trimmed text and description (null when
//! blank) and a null answer, an answer its trimmed text and null question and description;
//! "answerType" is null; a root question's parent is null, never "".
core::OrderedJsonObject akisKalemBody(const AkisKalemFields &kalem);

} // namespace crm
