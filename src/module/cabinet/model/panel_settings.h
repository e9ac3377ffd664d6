#pragma once

// A panel's settings map ("data"): read with the defaults of a missing key, written back with
// all nine keys in their order, whether a form shows them or not.

#include "core/model/ordered_json.h"

#include <QColor>
#include <QJsonValue>
#include <QString>
#include <optional>

namespace cabinet {

struct PanelAyarlari
{
    bool girmedenDolapAlmaEngel = true;
    bool teslimEtmedenCikisEngel = true;
    bool dolapAlmaSureLimit = false;
    QString dolapAlmaSureLimitDk;
    bool otomatikBosalt = false;
    QString otomatikBosaltDk;
    QString bgImage;
    QString messageColor;
    QString message;

    //! A missing map or key takes its default; a stored number of minutes reads as its text.
    static PanelAyarlari read(const QJsonValue &data);
    //! All nine keys, texts trimmed.
    core::OrderedJsonObject toJson() const;
};

//! The colour a stored code shows ("1E88E5" and "#1E88E5" alike); none for an empty or
//! unreadable code.
std::optional<QColor> messageColorOf(const QString &stored);

} // namespace cabinet
