#pragma once

// `SvSmsKalanKredi`: the club's remaining SMS credit under a coloured header, against a scale
// of 5000 (a gauge and a bar), per day, week and month, with a warning when it runs low and a
// refresh. The page queries the credit when it opens; it keeps nothing between openings.
//
// Its faces: loading (a spinner in the header, the loading card), data (the credit in the
// header, the figures), error (the failure with its retry, also after an earlier success). A
// reply without a readable credit is an error, not a credit of 0.

#include <QWidget>

class QLabel;
class QStackedWidget;

namespace widget {
class SButton;
}

namespace sms {

class SvSmsKrediNotifier;
class KrediGauge;

//! See the top of this file.
class SvSmsKalanKredi : public QWidget
{
    Q_OBJECT
public:
    explicit SvSmsKalanKredi(QWidget *parent = nullptr);

    SvSmsKrediNotifier *notifier() const { return m_notifier; }
    //! What the body shows now.
    enum class Face { loading, data, error };
    Face face() const;

private:
    void buildUi();
    void refresh();
    void showError(const QString &message);

    SvSmsKrediNotifier *m_notifier = nullptr;
    QStackedWidget *m_header = nullptr;
    QWidget *m_headerData = nullptr;
    QWidget *m_headerLoading = nullptr;
    QWidget *m_headerError = nullptr;
    QLabel *m_headerKredi = nullptr;
    QLabel *m_headerStatusIcon = nullptr;
    QLabel *m_headerStatus = nullptr;

    QStackedWidget *m_body = nullptr;
    QWidget *m_loadingCard = nullptr;
    QWidget *m_errorCard = nullptr;
    QString m_errorShown;
    QWidget *m_dataView = nullptr;
    KrediGauge *m_gauge = nullptr;
    QLabel *m_percent = nullptr;
    QWidget *m_bar = nullptr;
    QLabel *m_daily = nullptr;
    QLabel *m_weekly = nullptr;
    QLabel *m_monthly = nullptr;
    QWidget *m_warning = nullptr;
    QLabel *m_warningIcon = nullptr;
    QLabel *m_warningTitle = nullptr;
    QLabel *m_warningText = nullptr;
    widget::SButton *m_refresh = nullptr;
};

} // namespace sms
