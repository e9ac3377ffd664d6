#pragma once

// The cards of a list page, one per record, rebuilt only when the records change: a notifier
// notifies for every flag it flips, and rebuilding unchanged cards would throw away focus, hover
// and the scroll position each time.

#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <utility>

namespace widget {

template <typename Card> class RecordCards
{
public:
    //! Shows one card per record unless these records are the ones shown: the old cards go (hidden
    //! at once, deleted on the next turn) and `make(record)` builds and places each new one.
    //! True when the cards were rebuilt.
    //! `retire(card)` runs first for each old card (to take it out of a layout that keeps
    //! its own list).
    template <typename Make, typename Retire>
    bool show(const QList<QJsonObject> &records, Make make, Retire retire)
    {
        if (m_built && records == m_records)
            return false;
        for (const QPointer<Card> &card : std::as_const(m_cards)) {
            if (card) {
                retire(card.data());
                card->hide();
                card->deleteLater();
            }
        }
        m_cards.clear();
        m_records = records;
        m_built = true;
        for (const QJsonObject &record : records)
            m_cards.append(make(record));
        return true;
    }
    template <typename Make> bool show(const QList<QJsonObject> &records, Make make)
    {
        return show(records, std::move(make), [](Card *) {});
    }
    //! The next show() rebuilds even for the same records (their look depends on more).
    void invalidate() { m_built = false; }
    //! The cards on the page, in record order.
    QList<Card *> cards() const
    {
        QList<Card *> shown;
        for (const QPointer<Card> &card : m_cards) {
            if (card)
                shown.append(card);
        }
        return shown;
    }

private:
    QList<QPointer<Card>> m_cards;
    QList<QJsonObject> m_records;
    bool m_built = false;
};

} // namespace widget
