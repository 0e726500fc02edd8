// The save classes declared as the file names them, and a small driver that
// writes, reads, dumps and times them through BinaryFormatter. The interop
// tests and the save benchmark run it under mono.
//
//   mono tornq.exe new FILE          write a new game
//   mono tornq.exe full FILE         write the full test game
//   mono tornq.exe dump FILE OUT     read FILE and write every field to OUT, one per line
//   mono tornq.exe bench FILE N [R]  read FILE, then time N writes and N reads of it, R times (best kept)
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Linq;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

[assembly: AssemblyVersion("1.0.0.0")]

namespace NsBasic {
[Serializable]
public class BaseCardData {
    public int id; public string name; public float power; public float wisdom; public string color;
    public float PowerIncrease; public float WisdomIncrease; public float defense; public float boold;
    public float BooldIncrease; public float attack; public float price; public string gradeName;
    public string cardIcon; public string fightIcon; public float seed; public int grade;
}
[Serializable]
public class BatterInfo {
    public int id; public string name; public float value; public string valueStr; public float num; public string numStr;
}
[Serializable]
public class CardData {
    public BaseCardData BaseCardData; public int level; public int OccupationId; private float boold;
    public float power; public float wisdom; public float exp; public float seed; public float levelExp;
    public float useCoin; public List<ArticleData> EquipDataList; public List<SkillData> ActiveSkillDataList;
    public List<SkillData> UnActiveSkillDataList; public List<GemstoneData> GemstoneDataList;
    public void AddBoold(float v) { boold += v; }
}
[Serializable]
public class ArticleData {
    public int id; public int type; public string name; public float price; public string icon; public string describe;
    public int grade; public int num; public int level; public List<int> occupationIds;
    public float attack; public float power; public float wisdom; public float blood; public float defense; public float seed;
    public float RoundRecovery;
    public float attackRatio; public float powerRatio; public float wisdomRatio; public float bloodRatio;
    public float defenseRatio; public float seedRatio;
    public float BeTreated; public float hurt; public float treat; public float bloodUp; public float reduceHurt;
    public List<int> OtherIds; public List<float> OtherValues; public List<float> OtherRatios;
    public BatterInfo batterInfo; public bool IsLock;
}
}

[Serializable]
public class SkillBaseData {
    public int id; public string name; public int type; public int targetNums; public float minValue; public float upValue;
    public string description; public string icon; public string bulletIcon;
}
[Serializable]
public class SkillData { public int id; public float value; public int grade; public float goldNum; public SkillBaseData data; }
[Serializable]
public class GemstoneData {
    public int id; public string name; public int level; public float value; public float price; public string icon; public int num;
}
[Serializable]
public class RecruitCardData {
    public NsBasic.CardData CardData; public bool IsRecruited;
    public RecruitCardData() {}
    public RecruitCardData(NsBasic.CardData c) { CardData = c; }
}
[Serializable]
public class CurMercenaryData { public int level; public float hurt; public float injury; public float blood; }
[Serializable]
public class AchievementNote {
    public int id; public int index; public int total;
    public AchievementNote(int id) { this.id = id; }
}
[Serializable]
public class StoreData {
    public string UserId = "velqat" + Guid.NewGuid().ToString("N");
    public float AudioSoundNum = 0.5f; public bool IsAudioVoice = true; public bool IsAudioSound = true;
    public int RankId = 1; public float GoldCoinNum = 10000; public float RenownNum; public float BadgeNum;
    public int RoleBagPageNum = 2; public int EquipBagPageNum = 3; public int ChallengeMapId = 1; public int CurDiffcultId = 1;
    public int CurTowerLayer; public int ChoiceTowerLayer = 1; public int GuanGaoNum = 5; public string GuanGaoDay = "";
    public RecruitCardData[] RecruitCardDatas = new RecruitCardData[3];
    public List<NsBasic.CardData> UseCardDatas = new List<NsBasic.CardData>();
    public List<NsBasic.CardData> BagCardData = new List<NsBasic.CardData>();
    public List<NsBasic.ArticleData> EquipDataList = new List<NsBasic.ArticleData>();
    public List<NsBasic.ArticleData> MaterialDataList = new List<NsBasic.ArticleData>();
    public bool[] BatchSellBools = new bool[6]; public bool[] AutoSellBools = new bool[6];
    public CurMercenaryData CurMercenaryData = new CurMercenaryData();
    public Dictionary<int, AchievementNote> AcheievementNoteDict = new Dictionary<int, AchievementNote>();
    public List<SkillData> BookActivateSkiList; public List<SkillData> BookUnActivateSkiList;
    public int BookFreshGoldNum = 10; public int BookFreshBadgeNum = 5; public int BookFreshGuanGaoNum = 3;
    public string BookFreshDay = "";
    public List<SkillData> SkillDataList = new List<SkillData>();
    public Dictionary<string, string> ExchangeEdDic = new Dictionary<string, string>();
    public bool IsUpdateNetTime; public long NetTimeStamp; public string TodayDateTimeStr = "";
    public long GoldGetTimeStamp; public string GoldGetTimeStr; public long MaterialTimeStamp; public string MaterialTimeStr;
    public int GoldLevel; public int MaterialLevel;
    public List<GemstoneData> GemstoneDatas = new List<GemstoneData>();
    public bool IsNeverSleep;
}

static class Fixture {
    static int Main(string[] args) {
        try {
            switch (args[0]) {
            case "new": Write(new StoreData(), args[1]); return 0;
            case "full": Write(FullGame.Make(), args[1]); return 0;
            case "dump": File.WriteAllText(args[2], Dump.Of(Read(args[1])), new UTF8Encoding(false)); return 0;
            case "bench": Bench(args[1], int.Parse(args[2]), args.Length > 3 ? int.Parse(args[3]) : 1); return 0;
            }
        } catch (Exception e) {
            Console.Error.WriteLine(e);
            return 1;
        }
        Console.Error.WriteLine("usage: new FILE | full FILE | dump FILE OUT | bench FILE N [R]");
        return 2;
    }

    static void Write(StoreData data, string path) {
        using (var f = File.Create(path)) new BinaryFormatter().Serialize(f, data);
    }
    static StoreData Read(string path) {
        using (var f = File.OpenRead(path)) return (StoreData)new BinaryFormatter().Deserialize(f);
    }

    // Times the same loops as the C++ benchmark: serialise the whole record into
    // memory, and deserialise the file's own bytes from memory. Warms up first so
    // the JIT is done. On a shared machine one loop can be slowed by others: the
    // loops run `rounds` times and the fastest of each is kept, as a benchmark's
    // repetitions would.
    static void Bench(string path, int n, int rounds) {
        byte[] file = File.ReadAllBytes(path);
        var bf = new BinaryFormatter();
        var data = (StoreData)bf.Deserialize(new MemoryStream(file));
        long written = 0;
        for (int i = 0; i < 20; i++) {
            var ms = new MemoryStream();
            bf.Serialize(ms, data);
            written = ms.Length;
            bf.Deserialize(new MemoryStream(file));
        }
        double writeMs = double.MaxValue, readMs = double.MaxValue;
        for (int round = 0; round < rounds; round++) {
            var sw = Stopwatch.StartNew();
            for (int i = 0; i < n; i++) {
                var ms = new MemoryStream();
                bf.Serialize(ms, data);
            }
            writeMs = Math.Min(writeMs, sw.Elapsed.TotalMilliseconds / n);
            sw.Restart();
            for (int i = 0; i < n; i++) bf.Deserialize(new MemoryStream(file));
            readMs = Math.Min(readMs, sw.Elapsed.TotalMilliseconds / n);
        }
        Console.WriteLine("write_ms {0:R}", writeMs);
        Console.WriteLine("read_ms {0:R}", readMs);
        Console.WriteLine("bytes {0}", written);
        Console.WriteLine("read_bytes {0}", file.Length);
    }
}

// Prints every field of the graph, one "path = value" line each, in the same
// form as the C++ side: objects get a number on first visit (#n) and later
// visits print @n, reals print their bits so that nothing is lost to formatting.
static class Dump {
    public static string Of(object root) {
        var d = new Walker();
        d.Value("", root);
        return d.sb.ToString();
    }

    class Walker {
        public StringBuilder sb = new StringBuilder();
        Dictionary<object, int> seen = new Dictionary<object, int>(new RefEq());

        public void Value(string path, object v) {
            if (v == null) { Line(path, "null"); return; }
            if (v is int) { Line(path, ((int)v).ToString()); return; }
            if (v is long) { Line(path, ((long)v).ToString()); return; }
            if (v is bool) { Line(path, (bool)v ? "true" : "false"); return; }
            if (v is float) {
                Line(path, "f" + BitConverter.ToInt32(BitConverter.GetBytes((float)v), 0).ToString("x8"));
                return;
            }
            if (v is string) { Line(path, Quote((string)v)); return; }
            int id;
            if (seen.TryGetValue(v, out id)) { Line(path, "@" + id); return; }
            id = seen.Count;
            seen[v] = id;
            var t = v.GetType();
            var arr = v as Array;
            if (arr != null) {
                Line(path, "#" + id + " array " + arr.Length);
                for (int i = 0; i < arr.Length; i++) Value(path + "[" + i + "]", arr.GetValue(i));
            } else if (t.IsGenericType && t.GetGenericTypeDefinition() == typeof(List<>)) {
                var list = (System.Collections.IList)v;
                Line(path, "#" + id + " list " + list.Count);
                for (int i = 0; i < list.Count; i++) Value(path + "[" + i + "]", list[i]);
            } else if (t.IsGenericType && t.GetGenericTypeDefinition() == typeof(Dictionary<,>)) {
                var dict = (System.Collections.IDictionary)v;
                Line(path, "#" + id + " dict " + dict.Count);
                foreach (System.Collections.DictionaryEntry e in dict) {
                    Line(path + "{" + e.Key + "}", "key");
                    Value(path + "[" + e.Key + "]", e.Value);
                }
            } else {
                Line(path, "#" + id + " " + t.FullName);
                var fields = t.GetFields(BindingFlags.Instance | BindingFlags.Public | BindingFlags.NonPublic)
                    .OrderBy(f => f.MetadataToken);
                foreach (var f in fields) Value(path == "" ? f.Name : path + "." + f.Name, f.GetValue(v));
            }
        }
        void Line(string path, string value) { sb.Append(path).Append(" = ").Append(value).Append('\n'); }
    }

    static string Quote(string s) {
        var sb = new StringBuilder("\"");
        foreach (char c in s) {
            if (c == '\\' || c == '"') sb.Append('\\').Append(c);
            else if (c == '\n') sb.Append("\\n");
            else if (c < 0x20) sb.Append("\\u").Append(((int)c).ToString("x4"));
            else sb.Append(c);
        }
        return sb.Append('"').ToString();
    }

    class RefEq : IEqualityComparer<object> {
        public new bool Equals(object a, object b) { return ReferenceEquals(a, b); }
        public int GetHashCode(object o) { return System.Runtime.CompilerServices.RuntimeHelpers.GetHashCode(o); }
    }
}

// The full test game: 80 heroes on 20 shared card templates, each with
// equipment, skills and gems; 300 pieces of equipment in the bag, material
// stacks, achievement notes, gift codes and 600 gem stacks. Strings and
// numbers vary so that a field written into the wrong place shows.
static class FullGame {
    static uint state = 12345;
    static int Next(int n) { state = state * 1664525u + 1013904223u; return (int)((state >> 8) % (uint)n); }
    static float Real(int n) { return Next(n * 100) / 100f; }

    static readonly string[] Grades = { "普通", "优秀", "精良", "史诗", "传说", "神话" };

    public static StoreData Make() {
        state = 12345;
        var s = new StoreData();
        s.UserId = "velqat0123456789abcdef0123456789abcdef";
        s.GoldCoinNum = 1234567.5f; s.RenownNum = 8800.25f; s.BadgeNum = 321; s.RankId = 7;
        s.RoleBagPageNum = 8; s.EquipBagPageNum = 9; s.ChallengeMapId = 12; s.CurDiffcultId = 3;
        s.CurTowerLayer = 17; s.ChoiceTowerLayer = 16; s.GuanGaoNum = 2; s.GuanGaoDay = "2024-03-09";
        s.BookFreshDay = "2024-03-09"; s.TodayDateTimeStr = "2024-03-10"; s.NetTimeStamp = 1710072000;
        s.GoldGetTimeStamp = 1710070000; s.GoldGetTimeStr = "2024-03-10 11:26:40";
        s.MaterialTimeStamp = 1710060000; s.MaterialTimeStr = "2024-03-10 08:40:00";
        s.GoldLevel = 4; s.MaterialLevel = 3; s.IsNeverSleep = true; s.IsAudioSound = false; s.AudioSoundNum = 0.3f;
        s.BatchSellBools[0] = s.BatchSellBools[2] = true; s.AutoSellBools[1] = true;
        s.CurMercenaryData = new CurMercenaryData { level = 5, hurt = 12.5f, injury = 7.25f, blood = 20 };

        var templates = new List<NsBasic.BaseCardData>();
        for (int i = 0; i < 20; i++)
            templates.Add(new NsBasic.BaseCardData {
                id = 100 + i, name = "英雄" + i, power = Real(50), wisdom = Real(50), color = Grades[i % 6],
                PowerIncrease = Real(5), WisdomIncrease = Real(5), defense = Real(20), boold = 100 + Real(200),
                BooldIncrease = Real(30), attack = Real(40), price = 500 + Next(5000), gradeName = Grades[i % 6],
                cardIcon = "Arts/card/c" + i, fightIcon = "Arts/fight/f" + i, seed = 1 + Real(2), grade = 1 + i % 6 });
        var skillTemplates = new List<SkillBaseData>();
        for (int i = 0; i < 15; i++)
            skillTemplates.Add(new SkillBaseData {
                id = i, name = "技能" + i, type = i < 5 ? 1 + i % 3 : 0, targetNums = 1 + i % 4, minValue = Real(10),
                upValue = Real(10), description = "造成伤害\n第二行", icon = "Arts/skill/s" + i,
                bulletIcon = i < 5 ? "Arts/bullet/pb" + i : "" });
        var jobLists = new List<List<int>> { new List<int> { -1 }, new List<int> { 1, 3 }, new List<int> { 2 }, new List<int> { 4, 1 } };

        Func<SkillData> skill = () => {
            var t = skillTemplates[Next(15)];
            return new SkillData { id = t.id, value = Real(100), grade = 1 + Next(6), goldNum = Next(9000),
                                   data = Next(4) == 0 ? null : t };
        };
        Func<int, GemstoneData> gem = num => {
            int kind = Next(5);
            return new GemstoneData { id = kind, name = "宝石" + kind, level = 1 + Next(10), value = Real(80),
                                      price = Next(2000), icon = "Arts/gem/g" + kind, num = num };
        };
        int equipCount = 0;
        Func<int, NsBasic.ArticleData> equip = type => {
            int k = equipCount++;
            var a = new NsBasic.ArticleData {
                type = type, name = "装备" + k, price = Real(3000), icon = "Arts/equip/e" + type,
                describe = k % 7 == 0 ? null : (k % 5 == 0 ? "" : "一件装备\n描述" + k), grade = 1 + Next(6),
                num = Next(21), level = 1 + Next(7), occupationIds = jobLists[Next(4)],
                attack = Real(100), power = Real(50), wisdom = Real(50), blood = Real(300), defense = Real(60),
                seed = Real(15), attackRatio = Real(1), powerRatio = Real(1), wisdomRatio = Real(1),
                bloodRatio = Real(1), defenseRatio = Real(1), seedRatio = Real(1), IsLock = Next(3) == 0 };
            if (Next(2) == 0) {
                a.OtherIds = new List<int>(); a.OtherValues = new List<float>(); a.OtherRatios = new List<float>();
                int n = 1 + Next(3);
                for (int j = 0; j < n; j++) { a.OtherIds.Add(6 + Next(5)); a.OtherValues.Add(Real(20)); a.OtherRatios.Add(Real(1)); }
                a.BeTreated = Real(10); a.hurt = Real(10); a.treat = Real(10); a.bloodUp = Real(10); a.reduceHurt = Real(10);
            }
            if (Next(10) == 0)
                a.batterInfo = new NsBasic.BatterInfo { id = Next(4), name = "力量专精", value = 400, valueStr = "力量超过400",
                                                        num = 2, numStr = "每点加成2%" };
            return a;
        };

        var heroes = new List<NsBasic.CardData>();
        for (int i = 0; i < 80; i++) {
            var t = templates[Next(20)];
            var h = new NsBasic.CardData { BaseCardData = t, level = Next(61), OccupationId = Next(5), power = Real(500),
                                           wisdom = Real(500), seed = t.seed, levelExp = i % 9 == 0 ? -1 : Next(90000),
                                           useCoin = 0 };
            h.AddBoold(Real(3000));
            h.EquipDataList = new List<NsBasic.ArticleData>();
            for (int e = 0; e < 9; e++) h.EquipDataList.Add(Next(3) == 0 ? null : equip(e));
            h.ActiveSkillDataList = new List<SkillData> { Next(2) == 0 ? null : skill() };
            h.UnActiveSkillDataList = new List<SkillData> { skill(), Next(2) == 0 ? null : skill(), null };
            if (i % 4 != 0) {
                h.GemstoneDataList = new List<GemstoneData>();
                for (int g = 0; g < 6; g++) h.GemstoneDataList.Add(Next(2) == 0 ? null : gem(1));
            }
            heroes.Add(h);
        }
        for (int i = 0; i < 6; i++) s.UseCardDatas.Add(i == 4 ? null : heroes[i]);
        for (int i = 6; i < 80; i++) s.BagCardData.Add(heroes[i]);
        for (int i = 0; i < 6; i++) s.BagCardData.Add(null);
        s.BagCardData.Add(heroes[4]);

        s.RecruitCardDatas[0] = new RecruitCardData(heroes[10]) { IsRecruited = true };
        s.RecruitCardDatas[1] = new RecruitCardData(new NsBasic.CardData { BaseCardData = templates[3], levelExp = 100 });
        for (int i = 0; i < 300; i++) s.EquipDataList.Add(equip(Next(9)));
        s.EquipDataList[17] = null;
        for (int i = 0; i < 3; i++)
            s.MaterialDataList.Add(new NsBasic.ArticleData { id = 10001 + i, type = 9, name = "材料" + i, price = 10 * (i + 1),
                                                             icon = "Arts/metrail/m" + i, describe = "材料描述", grade = 3 + i,
                                                             num = 99999 - i * 1000 });
        s.MaterialDataList.Add(new NsBasic.ArticleData { id = 10003, type = 9, name = "材料2", num = 7 });
        for (int i = 1; i <= 20; i++) s.AcheievementNoteDict[i * 3] = new AchievementNote(i * 3) { index = Next(5), total = Next(100000) };
        s.BookActivateSkiList = new List<SkillData>();
        for (int i = 0; i < 4; i++) s.BookActivateSkiList.Add(skill());
        s.BookUnActivateSkiList = new List<SkillData>();
        for (int i = 0; i < 20; i++) s.SkillDataList.Add(skill());
        string[] codes = { "73sunny", "VIP888", "新年快乐", "tornq2024", "abc" };
        foreach (var c in codes) s.ExchangeEdDic[c] = "2024-03-0" + (1 + Next(9));
        for (int i = 0; i < 600; i++) s.GemstoneDatas.Add(gem(1 + Next(50)));
        return s;
    }
}
