#pragma once

#include "standin/body_stream.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <algorithm>

namespace standin {

//! Streams the envelope {"success": true, "result": {"items": rows, "totalCount"}} of a report
//! too large to hold as one document, a few hundred rows per piece.
class ItemsStream : public BodyStream
{
public:
    explicit ItemsStream(QList<QJsonObject> rows)
        : m_rows(std::move(rows))
    {}

    QByteArray next() override
    {
        constexpr qsizetype kRowsPerPiece = 500;
        QByteArray piece;
        if (!m_started) {
            m_started = true;
            piece = QByteArrayLiteral("{\"success\":true,\"result\":{\"items\":[");
        }
        const qsizetype stop = std::min(m_rows.size(), m_next + kRowsPerPiece);
        for (; m_next < stop; ++m_next) {
            if (m_next > 0)
                piece += ',';
            piece += QJsonDocument(m_rows.at(m_next)).toJson(QJsonDocument::Compact);
        }
        if (m_next >= m_rows.size() && !m_ended) {
            m_ended = true;
            piece += QByteArrayLiteral("],\"totalCount\":") + QByteArray::number(m_rows.size()) +
                     QByteArrayLiteral("}}");
        }
        return piece;
    }

private:
    QList<QJsonObject> m_rows;
    qsizetype m_next = 0;
    bool m_started = false;
    bool m_ended = false;
};

} // namespace standin
