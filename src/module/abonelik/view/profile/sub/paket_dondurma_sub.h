#pragma once

// The freeze page of one member package. While the package is not frozen it edits the freeze
// rights (how many freezes and frozen days the package allows) and puts a new freeze on it,
// dated or without an end; while it is frozen it states the current freeze and ends it early.
// Both views list the package's freeze history, loaded after every fetch of the record.
//
// The page checks only what it can know for sure: a dated freeze ends after it starts, and the
// rights are whole numbers not below zero (what goes out is the number read, not the text
// typed). Whether a freeze fits the rights left, overlaps another or lies in the past is the
// server's to decide; its answer is shown as it comes and a refusal keeps every typed value.

#include "core/async/latest_request.h"
#include "module/abonelik/model/package_detail_rules.h"
#include "module/abonelik/view/profile/sub/package_sub_page.h"

#include <QDateTime>
#include <QList>

class QLabel;
class QStackedWidget;
class QVBoxLayout;

namespace widget {
class SButton;
class SButtonGrandient;
class SCheckbox;
class SDateInput;
class STextInput;
class TextController;
} // namespace widget

namespace abonelik {

class PaketDondurmaSub : public PackageSubPage
{
    Q_OBJECT
public:
    PaketDondurmaSub(QString userPackId, OnChanged onChanged, QWidget *parent = nullptr);
    ~PaketDondurmaSub() override;

    //! The package counts as frozen now: the page shows the current freeze and its unfreeze.
    bool showsFrozenView() const;
    //! The days the new freeze counts (its picked start to its picked end).
    qint64 dondurulacakGun() const;
    bool isUnlimited() const { return m_unlimited; }
    bool usesCounter() const { return m_useCounter; }
    const QDateTime &freezeStart() const { return m_start; }
    const QDateTime &freezeEnd() const { return m_end; }
    //! The freeze history as listed, newest first.
    const QList<package_detail::FreezeHistoryEntry> &history() const { return m_history; }
    //! How many history loads have ended (failed ones included).
    int finishedHistoryLoads() const { return m_finishedHistoryLoads; }
    bool isHistoryLoading() const { return m_historyLoading; }

protected:
    void recordFetched() override;

private:
    QWidget *buildRightsSection();
    QWidget *buildNewFreezeSection();
    QWidget *buildCurrentFreezeSection();
    QWidget *buildHistorySection();

    //! Shows the view the record calls for and refreshes what follows the record.
    void showRecord();
    //! Writes the rights fields from the record (never below what has been used).
    void refreshFromPacket();
    void refreshNewFreezeBanner();
    void refreshHistory();
    void syncSaving();

    void setUnlimited(bool unlimited);
    void setUseCounter(bool useCounter);
    void setStartDay(const QDate &day);
    void setEndDay(const QDate &day);

    QCoro::Task<> loadHistory();
    QCoro::Task<> dondur();
    QCoro::Task<> haklariGuncelle();
    QCoro::Task<> bozDondurma();

    core::LatestRequest m_historyRequest;
    QList<package_detail::FreezeHistoryEntry> m_history;
    std::optional<core::RestResult> m_historyError;
    bool m_historyLoading = false;
    int m_finishedHistoryLoads = 0;

    bool m_unlimited = false;
    bool m_useCounter = true;
    QDateTime m_start;
    QDateTime m_end;

    QStackedWidget *m_stack = nullptr;
    QLabel *m_notFound = nullptr;
    QWidget *m_content = nullptr;

    QWidget *m_rightsSection = nullptr;
    QWidget *m_newFreezeSection = nullptr;
    QWidget *m_currentSection = nullptr;
    QWidget *m_historySection = nullptr;

    widget::TextController *m_countController = nullptr;
    widget::TextController *m_daysController = nullptr;
    widget::TextController *m_messageController = nullptr;
    widget::TextController *m_startController = nullptr;
    widget::TextController *m_endController = nullptr;
    widget::SCheckbox *m_unlimitedBox = nullptr;
    widget::SCheckbox *m_counterBox = nullptr;
    QLabel *m_countUsed = nullptr;
    QLabel *m_daysUsed = nullptr;
    widget::SDateInput *m_startInput = nullptr;
    QWidget *m_endField = nullptr;
    QVBoxLayout *m_newBannerHolder = nullptr;
    QWidget *m_newBanner = nullptr;
    widget::SButtonGrandient *m_freezeButton = nullptr;
    QVBoxLayout *m_currentBannerHolder = nullptr;
    QWidget *m_currentBanner = nullptr;
    QVBoxLayout *m_historyList = nullptr;
};

} // namespace abonelik
