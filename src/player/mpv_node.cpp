/*
 * Converts between mpv_node trees and QVariant values, recursing through nested arrays and maps in
 * both directions. Reading copies strings and bytes into Qt values, so the result does not depend
 * on the node's memory. Writing fills a tree of raw pointers whose targets sit in the builder's
 * deques, so those containers must not be changed once filled.
 */
#include "player/mpv_node.h"

#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

namespace velmora {

QVariant nodeToVariant(const mpv_node& node)
{
    switch (node.format) {
    case MPV_FORMAT_STRING:
    case MPV_FORMAT_OSD_STRING:
        return QString::fromUtf8(node.u.string);
    case MPV_FORMAT_FLAG:
        return node.u.flag != 0;
    case MPV_FORMAT_INT64:
        return qint64(node.u.int64);
    case MPV_FORMAT_DOUBLE:
        return node.u.double_;
    case MPV_FORMAT_NODE_ARRAY: {
        QVariantList list;
        const mpv_node_list* l = node.u.list;
        list.reserve(l->num);
        for (int i = 0; i < l->num; ++i)
            list.append(nodeToVariant(l->values[i]));
        return list;
    }
    case MPV_FORMAT_NODE_MAP: {
        QVariantMap map;
        const mpv_node_list* l = node.u.list;
        // If a key occurs twice, the later entry replaces the earlier one.
        for (int i = 0; i < l->num; ++i)
            map.insert(QString::fromUtf8(l->keys[i]), nodeToVariant(l->values[i]));
        return map;
    }
    // The explicit size keeps zero bytes inside the data.
    case MPV_FORMAT_BYTE_ARRAY:
        return QByteArray(static_cast<const char*>(node.u.ba->data), qsizetype(node.u.ba->size));
    default:
        return {};
    }
}

MpvNodeBuilder::MpvNodeBuilder(const QVariant& value) { fill(m_root, value); }

char* MpvNodeBuilder::keep(const QString& text)
{
    // Appending to a deque leaves its existing elements in place, so pointers handed out earlier
    // stay good.
    m_strings.push_back(text.toUtf8());
    return m_strings.back().data();
}

void MpvNodeBuilder::fill(mpv_node& dst, const QVariant& value)
{
    dst = mpv_node{};
    if (!value.isValid() || value.isNull()) {
        dst.format = MPV_FORMAT_NONE;
        return;
    }
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        dst.format = MPV_FORMAT_FLAG;
        dst.u.flag = value.toBool() ? 1 : 0;
        return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        dst.format = MPV_FORMAT_INT64;
        dst.u.int64 = value.toLongLong();
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        dst.format = MPV_FORMAT_DOUBLE;
        dst.u.double_ = value.toDouble();
        return;
    case QMetaType::QStringList:
    case QMetaType::QVariantList: {
        const QVariantList items = value.toList();
        // Sized in full before the recursion: nested lists append to the same deque, which keeps
        // this reference valid, and the vector itself never reallocates under values.data().
        auto& values = m_values.emplace_back(items.size());
        for (qsizetype i = 0; i < items.size(); ++i)
            fill(values[i], items[i]);
        auto& list = m_lists.emplace_back();
        list.num = int(values.size());
        list.values = values.data();
        list.keys = nullptr;
        dst.format = MPV_FORMAT_NODE_ARRAY;
        dst.u.list = &list;
        return;
    }
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash: {
        const QVariantMap items = value.toMap();
        auto& values = m_values.emplace_back(items.size());
        auto& keys = m_keys.emplace_back(items.size());
        qsizetype i = 0;
        // Iteration is in key order, also for a hash, and i keeps names and values paired: {b: 1,
        // a: 2} gives keys a, b and values 2, 1.
        for (auto it = items.begin(); it != items.end(); ++it, ++i) {
            keys[i] = keep(it.key());
            fill(values[i], it.value());
        }
        auto& list = m_lists.emplace_back();
        list.num = int(values.size());
        list.values = values.data();
        list.keys = keys.data();
        dst.format = MPV_FORMAT_NODE_MAP;
        dst.u.list = &list;
        return;
    }
    // Unsigned 64-bit integers have no case above, so a quint64 of 5 goes out as the text "5".
    default:
        dst.format = MPV_FORMAT_STRING;
        dst.u.string = keep(value.toString());
        return;
    }
}

}  // namespace velmora
