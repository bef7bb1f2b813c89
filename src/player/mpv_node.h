#pragma once

#include "player/mpv_api.h"

#include <QByteArray>
#include <QVariant>
#include <deque>
#include <vector>

namespace velmora {

// libmpv's node to a QVariant: strings, flags, 64-bit integers, doubles, lists and maps; none is invalid.
QVariant nodeToVariant(const mpv_node& node);

// A QVariant as an mpv_node, with the memory behind it owned by this object; node() stays valid as long as
// the builder lives. Booleans become flags, integers 64-bit integers, lists (also string lists) node
// arrays, maps node maps, an invalid or null variant none; anything else its text.
class MpvNodeBuilder {
public:
    explicit MpvNodeBuilder(const QVariant& value);
    MpvNodeBuilder(const MpvNodeBuilder&) = delete;
    MpvNodeBuilder& operator=(const MpvNodeBuilder&) = delete;

    mpv_node* node() { return &m_root; }

private:
    void fill(mpv_node& dst, const QVariant& value);
    char* keep(const QString& text);

    mpv_node m_root{};
    std::deque<QByteArray> m_strings;
    std::deque<std::vector<mpv_node>> m_values;
    std::deque<std::vector<char*>> m_keys;
    std::deque<mpv_node_list> m_lists;
};

}  // namespace velmora
