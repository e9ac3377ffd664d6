#pragma once

// The food record in both directions: what the food form holds, read from a food as the server
// returns it, and the 25-key body in which the form saves it. Pure functions: the form state,
// the list's cards and the tests share them.

#include "core/model/ordered_json.h"
#include "module/diyetisyen/model/porsiyon_model.h"

#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>
#include <variant>

namespace diyetisyen {

//! A code-to-milligram map in the order the food lists it.
using AmountMap = QList<QPair<QString, double>>;

//! Everything the food form edits, as typed.
struct BesinFormValues
{
    QString ad;
    QString aciklama;
    QString uyari;
    QString hazirlanmaSuresi;
    QString kalori;
    QString protein;
    QString karbonhidrat;
    QString yag;
    QString seker;
    QString lif;
    QString doymusYag;
    QString transYag;
    //! The chosen category's "objectId"; empty for none.
    QString categoryId;
    bool diyetBesini = false;
    QStringList dietTypes;
    QStringList cuisineTypes;
    QStringList goals;
    QStringList mealTypes;
    QStringList healthConditions;
    QStringList allergens;
    AmountMap vitamins;
    AmountMap minerals;
    QList<PorsiyonModel> portions;

    friend bool operator==(const BesinFormValues &, const BesinFormValues &) = default;
};

//! True for a food of the shared system catalogue: its "customFood" is not true.
bool isSystemFood(const QJsonObject &food);

//! The form's values of a stored food (its read keys: "name", "dietTypes", "portions", ...).
//! Numbers become their text (12 → "12", 12.5 → "12.5"), absent ones empty; a list key that
//! holds no list gives an empty list and its texts only; a vitamin or mineral value that is no
//! number reads as 0; unknown codes stay.
BesinFormValues besinFormFromRecord(const QJsonObject &food);

//! A number field of the form that does not read as a number: its label key ("kalori", ...).
struct UnreadableField
{
    QString labelKey;
};

//! The save body: all 25 keys in the order the server's peers send them. An empty number
//! input is 0; a number that does not read (see `PlanHelper::readNumber`) refuses the body,
//! naming the first such field in the form's order.
std::variant<core::OrderedJsonObject, UnreadableField> besinBody(const BesinFormValues &values);

//! The entries of a "vitamins" or "minerals" value: every key, numbers as reals, any other
//! value 0; a value that is no object gives none.
AmountMap amountMapOf(const QJsonValue &value);

//! A nutrient value of a card, or none when the record lacks it (or holds no number).
std::optional<double> nutrientOf(const QJsonObject &food, const QString &key);

} // namespace diyetisyen
