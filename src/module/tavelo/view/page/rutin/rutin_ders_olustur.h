#pragma once

// The routine-class creation page (`RutinDersOlustur`): branch, trainer, type, participant or
// capacity, category, service, room, free flag, title and note, then the weekly occurrences
// from the trainer's free slots or as manual days with a start and a duration each. One press of
// "olustur" sends it all (`TaveloRutinDersHazirlaNotifier`); a created class closes the dialog
// with true, a refused one leaves every value as it was.

#include "module/tavelo/notifier/tavelo_rutin_ders_hazirla_notifier.h"
#include "module/tavelo/view/page/seans_forms.h"

#include <QCoroTask>
#include <QVariant>

class QLineEdit;
class QPlainTextEdit;
class QScrollArea;

namespace tavelo {

class RutinDersOlustur final : public SessionForm
{
    Q_OBJECT
public:
    //! `branches`: those the branch state holds when the page opens.
    explicit RutinDersOlustur(QList<core::ServerRecord> branches = {},
                              TaveloRutinDersHazirlaNotifier::Calls calls = {},
                              QWidget *parent = nullptr);

    TaveloRutinDersHazirlaNotifier &state() const { return *m_state; }
    QLineEdit *titleField() const { return m_title; }
    QLineEdit *capacityField() const { return m_capacity; }
    QPlainTextEdit *noteField() const { return m_note; }
    //! "olustur": the refusal key shown when the form is not sent, else none (the creation runs).
    std::optional<QString> create();
    //! The creation runs: the page shows "yukleniyor" only.
    bool isCreating() const { return m_creating; }
    //! The width of a slot day column in a window `windowWidth` wide.
    static int dayColumnWidth(int windowWidth);
    //! The dialog's largest card: the form and the slot row want the room.
    QSize sizeHint() const override { return {780, 640}; }

private:
    void rebuild() override;
    QCoro::Task<> runCreate();
    QWidget *formSection(QWidget *parent);
    QWidget *trainerStrip(QWidget *parent);
    QWidget *typeTiles(QWidget *parent);
    QWidget *participantField(QWidget *parent);
    QWidget *modeTabs(QWidget *parent);
    QWidget *manualMode(QWidget *parent);
    QWidget *slotMode(QWidget *parent);
    QWidget *dayColumn(int dayNo, const QString &shortName, QWidget *parent);
    QWidget *slotCard(const QJsonObject &slot, int dayNo, QWidget *parent);
    QWidget *bottomBar(QWidget *parent);

    TaveloRutinDersHazirlaNotifier *m_state = nullptr;
    QLineEdit *m_title = nullptr;
    QLineEdit *m_capacity = nullptr;
    QPlainTextEdit *m_note = nullptr;
    QScrollArea *m_scroll = nullptr;
    QScrollArea *m_slotRow = nullptr;
    bool m_creating = false;
};

//! The page with the branches of the branch state.
QWidget *createRutinDersOlusturPage();
//! Opens the creation page for `branches` (the opener's list) in the framework dialog titled
//! "yeni_rutin_ders"; completes when it closes, with true after a creation.
QCoro::Task<QVariant> openRutinDersOlusturDialog(QWidget *context,
                                                 QList<core::ServerRecord> branches);

} // namespace tavelo
