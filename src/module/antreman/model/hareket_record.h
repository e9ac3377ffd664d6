#pragma once

// The exercise record as the library lists it and the editor writes it, and the value tables of
// its codes. Everything here is pure: the editor holds a `HareketForm`, fills it from a stored
// record with `fromJson` and builds the body it sends with `toJson`.
//
// Codes the tables do not know (a stored "Chest", "Orta") are kept as they came and written back
// unchanged; only the chips of the tables can be chosen beside them.

#include "core/i18n/value_keys.h"
#include "core/model/ordered_json.h"

#include <QColor>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <span>

namespace antreman {

//! One code of a vocabulary: the stored value, the emoji the editor puts before the translated
//! key, the editor's translation key and the library card's fixed label.
struct VocabEntry
{
    const char *value;
    const char *emoji;
    const char *key;
    const char *cardLabel;

    QString valueText() const { return QString::fromUtf8(value); }
    //! The editor's label: the emoji and the translation of the key.
    QString editorLabel() const;
};

std::span<const VocabEntry> zorlukTable();
//! In the order the editor offers it.
std::span<const VocabEntry> ekipmanTable();
std::span<const VocabEntry> hedefTable();
std::span<const VocabEntry> kasTable();

//! A vocabulary as the value table of its translation keys, for the text of a stored code.
core::ValueKeys vocabKeys(std::span<const VocabEntry> table, const QString &field);
//! An exercise's "ekipman" ("barbell", "machine") as the plan pages show it.
const core::ValueKeys &equipmentKeys();

//! The entry whose value equals `code` lower-cased; none for an unknown code.
const VocabEntry *findVocab(std::span<const VocabEntry> table, const QString &code);
//! The card's label of `code`: the table's label, or the code upper-cased when unknown.
QString cardLabel(std::span<const VocabEntry> table, const QString &code);
//! The colour of a difficulty: green, orange, red; grey for any other code.
QColor zorlukColor(const QString &code);

//! One set of an exercise in sets; the extras are absent when not entered.
struct SetBilgisi
{
    qint64 tekrar = 0;
    std::optional<double> agirlik{};
    std::optional<double> egim{};
    std::optional<double> hiz{};
    std::optional<double> zorluk{};

    bool operator==(const SetBilgisi &) const = default;
};

//! The number in a typed text: blanks around it are ignored and a decimal comma reads as a
//! point ("10,5" is 10.5). None for an empty or blank text and for anything that is no number.
std::optional<double> readDecimal(const QString &text);
//! The whole part of `readDecimal`, truncated toward zero.
std::optional<qint64> readWhole(const QString &text);
//! True when the text holds nothing but blanks.
inline bool isBlank(const QString &text)
{
    return text.trimmed().isEmpty();
}

//! The editor's inputs, choices, flags, lists and sets.
struct HareketForm
{
    QString name;
    QString description;
    //! The chosen muscle group's "objectId"; empty when none is chosen.
    QString categoryId;
    QString youtubeCode;
    QString imageUrl;
    QString videoUrl;
    QString mola;
    QString sure;
    QString agirlik;
    QString egim;
    QString hiz;
    QString zorluk;
    std::optional<QString> zorlukSeviyesi;
    std::optional<QString> ekipman;
    QStringList hedefler;
    QStringList birincilHedefKaslar;
    QStringList ikincilHedefKaslar;
    QStringList resimler;
    bool isIA = false;
    bool zamanliHareket = false;
    bool showMobileApp = true;
    QList<SetBilgisi> setler;

    bool operator==(const HareketForm &) const = default;

    //! The form of a stored record (its "categoryId" taken as the chosen group; the caller
    //! clears it when no offered group matches). Sets made from a stored count are at most 100.
    static HareketForm fromJson(const QJsonObject &record);
    //! The body of an add or update call, keys in the order the server's peers read them.
    core::OrderedJsonObject toJson() const;
    //! The translation key of the first thing missing for a save, in the form's order; none when
    //! the form may be saved.
    std::optional<QString> missingForSave() const;
    //! Switches between timed and in sets, emptying what the other kind keeps.
    void setZamanli(bool timed);
};

//! "12" when every set has the same repetitions, else "12,10,8".
QString tekrarSayisiText(const QList<SetBilgisi> &sets);
//! The number written out: 10 as "10", 10.5 as "10.5".
QString numberText(double value);

} // namespace antreman
