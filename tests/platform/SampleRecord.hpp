/*
 * Supplies a large record for the save store tests. Tests fill it from a number, save it, load it
 * into another record and compare the two. Because phase holds the number itself, a test that does
 * not know which save it will find can load a record, fill a second one from the loaded phase and
 * compare them; fields taken from two different saves then show as a difference. A new field has
 * to be added to the struct, to the visiting method and to the filling method, or the round trip
 * does not cover it.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/Record.hpp"

namespace platform_test {

// Shaped like the game's progress record: 55 fields of ints, bools, strings, int lists, bool arrays and
// a string list. Fill(n) derives every field from n, so a record mixing two saves is easy to spot.
struct SampleFields {
    int fire = 0, ice = 0, wind = 0, lightning = 0, blackhole = 0;
    int tempfire = 0, tempice = 0, tempwind = 0, templightning = 0, tempblackhole = 0;
    int fireLevel = 0, iceLevel = 0, windLevel = 0, lightningLevel = 0, blackholeLevel = 0;
    int shurikenAmount = 0, tinkerbellAmount = 0, addedHp = 0, phase = 0, gold = 0, buyGold = 0;
    int comboRecord = 0, crystal = 0, questNumber = 0, hpPotion = 0, attackRange = 0, power = 0;
    int guideMissileAmount = 0;
    std::vector<bool> orbits;
    std::vector<int> fellowsAmount;
    std::vector<int> orbitLevel;
    bool seeSkillAction = false, guideMissile = false, autoMagic = false, autoPotion = false, bossAni = false;
    bool mute = false, endTuto = false, firstMeetStrongEnemy = false, fever = false;
    int killBonus = 0, killCount = 0, roulletAmount = 0, completeCount = 0;
    std::string day;
    std::string id;
    bool canRide = false, canFly = false, eventChicken = false, eventMushroom = false, eventEgg = false;
    std::vector<bool> findedTreasurebox;
    int dailyReward = 0;
    std::vector<bool> getDailyReward;
    std::vector<std::string> shurikentinkerbell;

    // The defaulted comparison takes in each member, including ones added later. It is declared on
    // this plain struct because in SampleRecord it would also compare the platform::Record base,
    // which would then need an operator== of its own.
    bool operator==(const SampleFields&) const = default;
};

struct SampleRecord final : SampleFields, platform::Record {
    // The same walk serves saving and loading: fields are passed by reference, so a visitor can
    // read them or write into them. The text is the name under which the value is stored, so two
    // fields sharing one would overwrite each other. A field left out here keeps its default after
    // loading, and the comparison with a filled record then fails.
    void VisitFields(platform::FieldVisitor& v) override {
        v.Field("fire", fire);
        v.Field("ice", ice);
        v.Field("wind", wind);
        v.Field("lightning", lightning);
        v.Field("blackhole", blackhole);
        v.Field("tempfire", tempfire);
        v.Field("tempice", tempice);
        v.Field("tempwind", tempwind);
        v.Field("templightning", templightning);
        v.Field("tempblackhole", tempblackhole);
        v.Field("fireLevel", fireLevel);
        v.Field("iceLevel", iceLevel);
        v.Field("windLevel", windLevel);
        v.Field("lightningLevel", lightningLevel);
        v.Field("blackholeLevel", blackholeLevel);
        v.Field("shurikenAmount", shurikenAmount);
        v.Field("tinkerbellAmount", tinkerbellAmount);
        v.Field("addedHp", addedHp);
        v.Field("phase", phase);
        v.Field("gold", gold);
        v.Field("buyGold", buyGold);
        v.Field("comboRecord", comboRecord);
        v.Field("crystal", crystal);
        v.Field("questNumber", questNumber);
        v.Field("hpPotion", hpPotion);
        v.Field("attackRange", attackRange);
        v.Field("power", power);
        v.Field("guideMissileAmount", guideMissileAmount);
        v.Field("orbits", orbits);
        v.Field("fellowsAmount", fellowsAmount);
        v.Field("orbitLevel", orbitLevel);
        v.Field("seeSkillAction", seeSkillAction);
        v.Field("guideMissile", guideMissile);
        v.Field("autoMagic", autoMagic);
        v.Field("autoPotion", autoPotion);
        v.Field("bossAni", bossAni);
        v.Field("mute", mute);
        v.Field("endTuto", endTuto);
        v.Field("firstMeetStrongEnemy", firstMeetStrongEnemy);
        v.Field("fever", fever);
        v.Field("killBonus", killBonus);
        v.Field("killCount", killCount);
        v.Field("roulletAmount", roulletAmount);
        v.Field("completeCount", completeCount);
        v.Field("day", day);
        v.Field("id", id);
        v.Field("canRide", canRide);
        v.Field("canFly", canFly);
        v.Field("eventChicken", eventChicken);
        v.Field("eventMushroom", eventMushroom);
        v.Field("eventEgg", eventEgg);
        v.Field("findedTreasurebox", findedTreasurebox);
        v.Field("dailyReward", dailyReward);
        v.Field("getDailyReward", getDailyReward);
        v.Field("shurikentinkerbell", shurikentinkerbell);
    }

    // `phase` carries n; everything else is a different function of it.
    void Fill(int n) {
        // Holds the int fields except phase, which is set separately. An int missing from this
        // list would stay as it was and prove nothing.
        int* ints[] = {&fire,
                       &ice,
                       &wind,
                       &lightning,
                       &blackhole,
                       &tempfire,
                       &tempice,
                       &tempwind,
                       &templightning,
                       &tempblackhole,
                       &fireLevel,
                       &iceLevel,
                       &windLevel,
                       &lightningLevel,
                       &blackholeLevel,
                       &shurikenAmount,
                       &tinkerbellAmount,
                       &addedHp,
                       &gold,
                       &buyGold,
                       &comboRecord,
                       &crystal,
                       &questNumber,
                       &hpPotion,
                       &attackRange,
                       &power,
                       &guideMissileAmount,
                       &killBonus,
                       &killCount,
                       &roulletAmount,
                       &completeCount,
                       &dailyReward};
        // The position in the list, counted from 1, sets neighbouring fields 1009 apart, and each
        // step of n moves a field by 37. For n = 0, fire is -48991 and ice is -47982; for n = 1,
        // fire is -48954. Negative values are thus covered too. From about 58 million on, n * 37
        // would overflow int.
        int k = 1;
        for (int* field : ints)
            *field = n * 37 + k++ * 1009 - 50000;
        phase = n;
        bool* bools[] = {
            &seeSkillAction,       &guideMissile, &autoMagic, &autoPotion, &bossAni,      &mute,          &endTuto,
            &firstMeetStrongEnemy, &fever,        &canRide,   &canFly,     &eventChicken, &eventMushroom, &eventEgg};
        // Field k takes bit k % 5 of n. With n = 5, binary 101, the fields at 0, 2, 5, 7, 10 and
        // 12 become true. The pattern repeats every 32 numbers, so the flags alone do not tell n
        // from n + 32.
        k = 0;
        for (bool* field : bools)
            *field = ((n >> (k++ % 5)) & 1) != 0;
        // Sized first, because indexing does not grow a vector. For n = 4 only orbits[2] is true,
        // since 4 + 2 is divisible by 3.
        orbits.assign(5, false);
        for (int i = 0; i < 5; ++i)
            orbits[i] = ((n + i) % 3) == 0;
        findedTreasurebox = {n % 2 == 0, n % 3 == 0, n % 5 == 0, n % 7 == 0};
        getDailyReward.assign(7, false);
        // The first n % 8 entries are true: none for n = 8, all seven for n = 7.
        for (int i = 0; i < 7; ++i)
            getDailyReward[i] = i < n % 8;
        // The length runs from 0 to 5 with n, so records saved in turn have longer and shorter
        // lists. Without the clear, filling the same record again would append to the old list.
        fellowsAmount.clear();
        for (int i = 0; i < n % 6; ++i)
            fellowsAmount.push_back(1 + (n + i) % 2);
        orbitLevel = {n % 9, (n + 1) % 9, (n + 2) % 9, (n + 3) % 9, (n + 4) % 9};
        day = std::to_string(10 + n % 20);
        // The quotes and the three-byte UTF-8 character make each save go through escaping and
        // non-ASCII text.
        id = "r" + std::to_string(n) + " \"quoted\" \xed\x95\x9c";
        shurikentinkerbell.clear();
        for (int i = 0; i < n % 4; ++i)
            shurikentinkerbell.push_back("shuriken " + std::to_string(n + i));
    }

    bool operator==(const SampleRecord& other) const {
        // The casts select the comparison of the plain fields. Without them the operator would
        // call itself without end.
        return static_cast<const SampleFields&>(*this) == static_cast<const SampleFields&>(other);
    }
};

}  // namespace platform_test
