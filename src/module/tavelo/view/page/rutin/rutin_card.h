#pragma once

// The card of a weekly routine class in the grid's day columns, painted from its record: the
// type badges, the paused band, the times and the occupancy, trainer, place and service, and one
// block per participant with their packages (a pre-registered member who has not started shows a
// timer and no packages). Heights come from the record's numbers, so a full week lays out at once.

#include "module/tavelo/view/widget/card_list.h"

#include <QDateTime>

namespace tavelo {

//! The classes of one day column.
class RoutineCardModel final : public CardListModel
{
    Q_OBJECT
public:
    explicit RoutineCardModel(QObject *parent = nullptr);

    //! The look the heights are measured for: they change with it.
    bool setCompact(bool compact) override
    {
        const bool changed = compact != m_compact;
        m_compact = compact;
        return changed;
    }
    //! The moment against which a participant's start is future (now when invalid).
    void setNow(QDateTime now) { m_now = std::move(now); }

protected:
    int measure(const QJsonObject &record) const override;
    QString plainText(const QJsonObject &record) const override;

private:
    bool m_compact = false;
    QDateTime m_now;
};

//! The texts a routine card shows, translated once per delegate.
struct RoutineCardTexts
{
    QString pt, ucretsiz, pasif, dolu, paketYok, gun, seans, isimsiz;
    static RoutineCardTexts load();
};

class RoutineCardDelegate final : public CardDelegate
{
    Q_OBJECT
public:
    explicit RoutineCardDelegate(bool compact, QObject *parent = nullptr);

    void setNow(QDateTime now) { m_now = std::move(now); }
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

    //! The height of a class's card in the wide or the compact look.
    static int cardHeight(const QJsonObject &record, bool compact, const QDateTime &now);
    //! The card's time text: "09:00-10:00".
    static QString timeText(const QJsonObject &record);
    //! The card's occupancy text: "3/10".
    static QString occupancyText(const QJsonObject &record);

private:
    QDateTime m_now;
    RoutineCardTexts m_texts;
};

} // namespace tavelo
