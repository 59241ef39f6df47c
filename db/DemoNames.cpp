/*
 * Puts person names together from random syllables and draws colleges from a fixed list, both with
 * the generator the caller shares with the rest of the plan, so the order of calls decides what
 * each one returns.
 */
#include "DemoNames.h"

namespace demo {

namespace {

template <std::size_t N>
QString pick(DemoRandom& random, const char* const (&list)[N])
{
    return QString::fromLatin1(list[random.between(0, static_cast<int>(N) - 1)]);
}

const char* const FirstStart[] = {"Ar", "Bel", "Cor", "Dar", "El", "Fen", "Gal", "Hal", "Iv", "Jor", "Kal", "Lor",
                                  "Mar", "Nev", "Or", "Per", "Quin", "Ros", "Sev", "Tam", "Ul", "Val", "Wes", "Zan"};
const char* const FirstEnd[] = {"an", "ek", "io", "or", "us", "el", "in", "o", "ard", "en", "ith", "as"};
const char* const LastStart[] = {"Brom", "Cal", "Dun", "Fal", "Gor", "Hesk", "Jar", "Kell", "Lom", "Mor",
                                 "Nash", "Oak", "Pell", "Rav", "Stan", "Thorn", "Vask", "Wyl", "Yor", "Zell"};
const char* const LastMiddle[] = {"a", "e", "i", "o", "ar", "en", "ir", "om", "", ""};
const char* const LastEnd[] = {"by", "dale", "den", "ford", "mont", "rick", "ster", "ton", "wick", "ley", "vane", "holt"};

const char* const Colleges[] = {"Northmere College", "Vell State", "Ashcombe Institute", "Lowfield University",
                                "Ravensholt College", "St. Orrin's", "Dunmarch Tech", "Caldwater State",
                                "Pellridge University", "Eastmoor Tech", "Harwin A&M", "Greyloch College"};

} // namespace

QString DemoNames::personName()
{
    // A name already handed out is dropped and five new parts are drawn, so the loop ends only
    // while unused names remain: the lists allow at most 24 * 12 * 20 * 10 * 12 = 691200.
    for (;;) {
        const QString name = pick(random_, FirstStart) + pick(random_, FirstEnd) + QLatin1Char(' ')
            + pick(random_, LastStart) + pick(random_, LastMiddle) + pick(random_, LastEnd);
        if (!used_.contains(name)) {
            used_.insert(name);
            return name;
        }
    }
}

std::optional<QString> DemoNames::college()
{
    // The limits are cumulative: 8 rolls in 100 give no college, 4 and 2 the two forms of n/a, 2 a
    // padded name and 84 a plain one. A 13 passes the first two tests and gives the padded n/a.
    const int roll = random_.between(1, 100);
    if (roll <= 8)
        return std::nullopt;
    if (roll <= 12)
        return QStringLiteral("n/a");
    if (roll <= 14)
        return QStringLiteral(" n/a ");
    if (roll <= 16)
        return QStringLiteral("  ") + pick(random_, Colleges) + QStringLiteral(" ");
    return pick(random_, Colleges);
}

} // namespace demo
