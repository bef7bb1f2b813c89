/*
 * Turns layout and group numbers into the texts, groups and palettes that describe them, from two
 * constant tables. One table holds a row per layout with its title, group and description, the
 * other a row per group, and both are read by position, so row order has to follow the enum
 * values. The LayoutList methods take plain integers, check or replace those out of range, and
 * pass typed values on to the free functions and LayoutGroup, which index the tables without a
 * check of their own.
 */
#include "ui/kit/layout_list.h"

#include "ui/frame/layout_palette.h"

namespace velmora {

namespace {

// One row of kLayouts. The group is stored only here: layoutGroup() reads it, and
// LayoutGroup::layouts() filters by it, so moving a layout to another group means changing this
// one field.
struct LayoutText {
    const char* title;
    LayoutGroup::Value group;
    const char* description;
};

// In layout order.
const LayoutText kLayouts[UiLayout::count] = {
    {"Marquee", LayoutGroup::everyday,
     "Cinematic. One big feature on Home, a slim icon rail, rows of posters."},
    {"Control Room", LayoutGroup::everyday,
     "Channel-first. Categories, a numbered channel list with what is on now, and a details pane."},
    {"Spotlight", LayoutGroup::everyday,
     "A poster wall. The focused title gets a details panel; navigation is one pill."},
    {"Prime Time", LayoutGroup::liveTv,
     "The TV guide is Home: details of the highlighted show above a time grid of every channel."},
    {"Hub", LayoutGroup::simple,
     "A launcher of big colored tiles, with what you were watching underneath. Nothing to learn."},
    {"Daylight", LayoutGroup::everyday,
     "The light layout. White cards on soft grey, one green accent, a feature card and what is live."},
    {"Cable Box", LayoutGroup::liveTv,
     "Opens on a channel with a banner like a cable box. Up and Down change channel, OK plays."},
    {"Index", LayoutGroup::simple,
     "Big type and almost no posters. A list of words that opens what is inside. Light to run."},
    {"Glass", LayoutGroup::everyday,
     "Frosted panels floating over a soft colored backdrop, with a small dock at the bottom."},
    {"Bento", LayoutGroup::everyday,
     "Home is a board of flat colored tiles: continue, live now, a guide strip, your list and search."},
    {"Mosaic", LayoutGroup::liveTv,
     "Four channel tiles at once with the sound on one of them. Made for sport and news days."},
    {"Tonight", LayoutGroup::suggest,
     "An evening planner. One timeline of what is on now, what starts later, what you are halfway through "
     "and what you saved."},
    {"Globe", LayoutGroup::liveTv,
     "Live TV by country. A dotted world map with a pin on every country that has channels; pick one to see "
     "its channels."},
    {"Playground", LayoutGroup::simple,
     "Made for a Kids profile. Big colored tiles, a keep-watching card, a bedtime timer and no menu. "
     "Grown-ups asks for the PIN."},
    {"Console", LayoutGroup::suggest,
     "A prompt. Type to find channels, movies and series as you type, or start with a slash for a command. "
     "Plain and fast."},
    {"Deck", LayoutGroup::suggest,
     "A deck of picks for tonight. Skip, save or play with four keys, or swipe on a phone."},
    {"Lounge", LayoutGroup::liveTv,
     "A live channel playing in the top half and a strip of channels under it. Move along the strip to "
     "surf; OK goes full screen."},
    {"Madlib", LayoutGroup::suggest,
     "Home is one sentence you fill in: \"Tonight I feel like a movie that is funny, under 2 hours.\" "
     "Matching titles appear underneath."},
    {"Matchday", LayoutGroup::liveTv,
     "Sport by kick-off. Today's events from the guide in time order, each with the channels that carry it."},
    {"Easy", LayoutGroup::simple,
     "Three huge buttons, high contrast and plain words: Watch TV, Movies and shows, Find. Nothing else on "
     "screen."},
    {"Wall", LayoutGroup::everyday,
     "One big poster wall you move across. The focused poster grows and shows its details; hold OK to zoom "
     "out."},
};

// One row of kGroups. The name is a plain ASCII key, while title and subtitle are texts to show
// and are decoded as UTF-8.
struct GroupText {
    const char* name;
    const char* title;
    const char* subtitle;
};

// Indexed by the group's value, so the rows stand in enum order. A row left out would still
// compile, since the array size is fixed, and its texts would be null pointers.
const GroupText kGroups[LayoutGroup::count] = {
    {"everyday", "Everyday", "Rows of posters and a menu. The safe choices."},
    {"liveTv", "Live TV", "Built around channels and what is on now."},
    {"suggest", "Decide for me", "Start from a suggestion or a question instead of a menu."},
    {"simple", "Simple and family", "Few things on screen, easy to learn."},
};

}  // namespace

QString LayoutGroup::title() const
{
    return QString::fromUtf8(kGroups[m_value].title);
}

QString LayoutGroup::subtitle() const
{
    return QString::fromUtf8(kGroups[m_value].subtitle);
}

QString LayoutGroup::name() const
{
    return QString::fromLatin1(kGroups[m_value].name);
}

const QList<LayoutGroup>& LayoutGroup::values()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. A new group has to be added here as well as to kGroups.
    static const QList<LayoutGroup> all{everyday, liveTv, suggest, simple};
    return all;
}

QList<UiLayout> LayoutGroup::layouts() const
{
    QList<UiLayout> result;
    // The result follows the order of UiLayout::values(), not one of its own. For suggest it picks
    // the rows Tonight, Console, Deck and Madlib.
    for (UiLayout layout : UiLayout::values())
        if (layoutGroup(layout) == m_value)
            result.append(layout);
    return result;
}

QString layoutTitle(UiLayout layout)
{
    return QString::fromUtf8(kLayouts[layout.index()].title);
}

QString layoutDescription(UiLayout layout)
{
    return QString::fromUtf8(kLayouts[layout.index()].description);
}

LayoutGroup layoutGroup(UiLayout layout)
{
    return kLayouts[layout.index()].group;
}

UiLayout LayoutList::at(int index)
{
    // An index outside the table gives marquee instead of reading past its end: -1 and
    // UiLayout::count both end there. Name, title, description, group and palette all go through
    // this, so they agree on the same fallback.
    if (index < 0 || index >= UiLayout::count)
        return UiLayout::marquee;
    return UiLayout(UiLayout::Value(index));
}

QString LayoutList::name(int index) const
{
    return at(index).name();
}

QString LayoutList::title(int index) const
{
    return layoutTitle(at(index));
}

QString LayoutList::description(int index) const
{
    return layoutDescription(at(index));
}

int LayoutList::group(int index) const
{
    // Passed on as a plain integer, the same number that groupTitle(), groupSubtitle() and
    // layoutsIn() accept.
    return int(layoutGroup(at(index)));
}

int LayoutList::indexOf(const QString& name) const
{
    return UiLayout::fromKey(name).index();
}

QString LayoutList::groupTitle(int group) const
{
    // Unlike a layout index, a group out of range has no fallback: the text stays empty.
    if (group < 0 || group >= LayoutGroup::count)
        return {};
    return LayoutGroup(LayoutGroup::Value(group)).title();
}

QString LayoutList::groupSubtitle(int group) const
{
    if (group < 0 || group >= LayoutGroup::count)
        return {};
    return LayoutGroup(LayoutGroup::Value(group)).subtitle();
}

QVariantList LayoutList::layoutsIn(int group) const
{
    QVariantList result;
    if (group < 0 || group >= LayoutGroup::count)
        return result;
    // Holds layout indexes rather than UiLayout values, ready to hand back to title() or
    // palette(). Group 2 gives 11, 14, 15 and 17; a group out of range gives an empty list.
    for (UiLayout layout : LayoutGroup(LayoutGroup::Value(group)).layouts())
        result.append(layout.index());
    return result;
}

QVariant LayoutList::palette(int index) const
{
    return QVariant::fromValue(paletteFor(at(index)));
}

}  // namespace velmora
