#pragma once

// The records of a question-and-answer flow as the server sends them: the header
// (`CrmAkisModel`), one question or answer (`CrmAkisItemModel`) and the detail answer
// (`CrmAkisDetayModel`). Reading is strict: a present value of the wrong kind (a number where a
// text is due, a fraction where an integer is) fails the whole read; a missing or null value
// takes its default. Writing gives every key, in the server's order, absent values as null.

#include "core/i18n/value_keys.h"
#include "core/model/ordered_json.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

namespace crm {

//! The four type codes the create dialog offers, in its order.
const QStringList &akisTypeCodes();
//! The catalogue keys of the type codes ("yenimusteri" is shown by "yeni_musteri"); another
//! code is shown as it came.
const core::ValueKeys &akisTypeKeys();

struct CrmAkisModel
{
    QString objectId;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    QString name;
    QString type;
    std::optional<QString> strateji;
    std::optional<QString> hedefId;
    std::optional<qint64> maxScore;
    bool remove = false;
    std::optional<QString> createdUserId;
    std::optional<QString> updatedUserId;

    static std::optional<CrmAkisModel> fromJson(const QJsonObject &json);
    core::OrderedJsonObject toJson() const;
    bool operator==(const CrmAkisModel &) const = default;
};

struct CrmAkisItemModel
{
    QString objectId;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<QString> parentId;
    bool isQuestion = false;
    std::optional<QString> questionText;
    std::optional<QString> answerText;
    bool remove = false;
    QString akisId;
    qint64 orderNo = 0;
    std::optional<QString> answerType;
    std::optional<QString> description;
    std::optional<qint64> score;
    std::optional<QString> createdUserId;
    std::optional<QString> updatedUserId;

    static std::optional<CrmAkisItemModel> fromJson(const QJsonObject &json);
    core::OrderedJsonObject toJson() const;
    bool operator==(const CrmAkisItemModel &) const = default;
};

//! The detail answer: "detay" an object and "kalemler" a list of objects, both required.
struct CrmAkisDetayModel
{
    CrmAkisModel detay;
    QList<CrmAkisItemModel> kalemler;

    static std::optional<CrmAkisDetayModel> fromJson(const QJsonObject &json);
};

} // namespace crm
