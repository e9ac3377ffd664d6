#pragma once

// The conversion of an old (v1) panel into a v3 panel: the server offers the panels it can
// convert, the operator picks one and confirms, the page reports the outcome and fetches the
// offer again. A failed offer says why with "tekrar_dene" instead of an empty choice.

#include "core/model/rest_result.h"
#include "core/model/server_record.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QStackedWidget;
class QVBoxLayout;

namespace cabinet {

struct ConversionCalls
{
    std::function<QCoro::Task<core::RestResult>()> offer;
    std::function<QCoro::Task<core::RestResult>(QString oldDeviceId)> convert;
    //! Asks before converting; the confirmation dialog by default.
    std::function<QCoro::Task<bool>(QWidget *context)> confirm;
};
ConversionCalls conversionCalls();

class V1ToV3Panel final : public QWidget
{
    Q_OBJECT
public:
    explicit V1ToV3Panel(QWidget *parent = nullptr);
    explicit V1ToV3Panel(ConversionCalls calls, QWidget *parent = nullptr);

    bool isLoading() const { return m_loading; }
    const QList<core::ServerRecord> &oldPanels() const { return m_oldPanels; }
    const std::optional<core::ServerRecord> &selected() const { return m_selected; }
    QWidget *errorPanel() const { return m_error; }
    //! Null while nothing is chosen.
    QWidget *convertButton() const { return m_convert; }

    void choose(std::optional<core::ServerRecord> panel);
    //! "V3 Çevir": the confirmation, then the conversion and a fresh offer.
    QCoro::Task<> convert();
    void load();

private:
    static QCoro::Task<> runLoad(QPointer<V1ToV3Panel> self);
    void rebuild();

    ConversionCalls m_calls;
    QList<core::ServerRecord> m_oldPanels;
    std::optional<core::ServerRecord> m_selected;
    bool m_loading = true;
    QStackedWidget *m_stack = nullptr;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_contentLayout = nullptr;
    QWidget *m_error = nullptr;
    QWidget *m_convert = nullptr;
};

} // namespace cabinet
