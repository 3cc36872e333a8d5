/*
 * Builds a whole sample catalogue from one seed: district rows, one organisation row per requested
 * organisation with its name, title, address, phone, opening date and sections, and the photo rows
 * with the picture jobs or missing file names behind them. All draws come from one Prng. Each
 * organisation draws from its own fork, so a change in how one organisation draws leaves the
 * others' values unchanged. The type-driven helpers pick the organisation kind and the painted
 * scene. The sample source lists are read once at the start and only looked up afterwards.
 */
#include "tools/catalogue/sample_generator.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

#include "platform/base/error.h"
#include "tools/catalogue/prng.h"
#include "tools/catalogue/sample_sources.h"

namespace catalogue_tool {
namespace {

constexpr char kRegion[] = "Приозёрный край";

// Only the first occurrence of key is replaced; a text without key comes back unchanged.
std::string Replace(std::string text, std::string_view key, std::string_view value) {
  const std::size_t at = text.find(key);
  if (at != std::string::npos) text.replace(at, key.size(), value);
  return text;
}

// Output longer than 31 characters is cut short by snprintf, which also keeps the buffer
// terminated.
std::string Format(const char* pattern, int value) {
  char text[32];
  std::snprintf(text, sizeof text, pattern, value);
  return text;
}

// Kinds of organisation and the museum types they keep.
enum class Kind { kSchool, kBasicSchool, kGymnasium, kLyceum, kNamedSchool, kBoarding, kKindergarten, kArtsCentre };

// Certain museum types lean towards a kindergarten, arts centre or named school with the given
// percentages; otherwise the eight-entry mix is drawn evenly, so an ordinary school is chosen
// three times in eight.
Kind KindForType(Prng& random, std::string_view type) {
  if (type == "Мини-музей старых вещей" || type == "Музей театра и куклы" || type == "Музейный уголок")
    if (random.Chance(55)) return Kind::kKindergarten;
  if (type == "Музей творчества" || type == "Галерея" || type == "Музей музыкальных инструментов")
    if (random.Chance(50)) return Kind::kArtsCentre;
  if (type == "Музей боевой славы" || type == "Военно-исторический музей")
    if (random.Chance(40)) return Kind::kNamedSchool;
  static constexpr Kind kSchools[] = {Kind::kSchool,     Kind::kSchool,      Kind::kBasicSchool, Kind::kGymnasium,
                                      Kind::kLyceum,     Kind::kNamedSchool, Kind::kBoarding,    Kind::kSchool};
  return random.Pick<Kind>(kSchools);
}

Scene SceneForType(Prng& random, std::string_view type) {
  const int roll = random.Between(1, 100);
  // Thirty rolls in a hundred take any scene at random. The rest follow the type, and
  // school-history types use the same roll: 31–65 gives the school building and 66–100 the hall.
  if (roll <= 30) return Scene(random.Between(0, kSceneCount - 1));
  if (type == "Музей природы" || type == "Краеведческий музей") return Scene::kLandscape;
  if (type == "Военно-исторический музей" || type == "Музей боевой славы") return Scene::kStand;
  if (type == "Галерея" || type == "Музей творчества") return Scene::kHall;
  if (type == "Музей истории школы" || type == "Школьный музей") return roll <= 65 ? Scene::kSchool : Scene::kHall;
  return Scene::kDisplayCase;
}

struct DistrictInfo {
  std::string name;
  std::string centre;  // "г. Берёзовск"
  int phone_code = 0;
  int postcode = 0;
  std::vector<std::string> villages;
};

}  // namespace

Sample MakeSample(const SampleOptions& options) {
  if (options.organisations < 0 || options.districts < 1) throw base::Error("nothing to make: no districts");
  Prng random(options.seed);
  const auto district_lines = SampleList("districts");
  const auto settlements = SampleList("settlements");
  const auto streets = SampleList("streets");
  const auto heroes = SampleList("heroes");
  const auto museum_names = SampleList("museum_names");
  const auto nicknames = SampleList("nicknames");
  const auto titles = SampleGroups("museum_titles");
  const auto sections = SampleGroups("sections");
  // Linear search by group name returning the first match, so a type with no group in the sources
  // stops the whole sample with an error.
  const auto group = [](const auto& groups, std::string_view type) -> const std::vector<std::string>& {
    for (const auto& [name, entries] : groups)
      if (name == type) return entries;
    throw base::Error("the sample sources have nothing for '" + std::string(type) + "'");
  };

  Sample sample;
  // Districts: the listed ones in a seed-dependent order, then numbered new ones if more are asked.
  std::vector<std::size_t> order(district_lines.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  for (std::size_t i = order.size(); i > 1; --i) std::swap(order[i - 1], order[std::size_t(random.Next() % i)]);
  std::vector<DistrictInfo> districts;
  for (int d = 0; d < options.districts; ++d) {
    DistrictInfo info;
    if (std::size_t(d) < order.size()) {
      const std::string& line = district_lines[order[std::size_t(d)]];
      const std::size_t bar = line.find(" | ");
      info.name = line.substr(0, bar);
      // A line reads "district | centre"; without the separator substr takes the whole line as the
      // name and the centre falls back to a default.
      info.centre = bar == std::string::npos ? "с. Центральное" : line.substr(bar + 3);
    } else {
      // Districts beyond the listed ones are numbered from one: with 12 listed lines, d = 12
      // becomes "№ 1".
      info.name = "Новый район № " + std::to_string(d + 1 - int(order.size()));
      info.centre = "пгт Новый";
    }
    // The product is taken modulo 89 before adding: d = 0 gives 38511, d = 30 gives 90 % 89 = 1
    // and so 38512.
    info.phone_code = 38500 + 11 + d * 3 % 89;
    // Base postcode per district, for example d = 1 gives 658037; each organisation adds up to 40
    // to it.
    info.postcode = 658000 + (d * 37) % 900;
    const int village_count = random.Between(4, 7);
    // Villages are picked with replacement, so a district can list the same village twice.
    for (int v = 0; v < village_count; ++v) info.villages.push_back(random.Pick<std::string>(settlements));
    districts.push_back(std::move(info));
    sample.catalogue.districts.push_back(District{d + 1, districts.back().name});
  }

  // In pooled mode 24 jobs are painted once, their scenes cycling through the five kinds, and
  // photo rows only point at them.
  const bool pooled = options.organisations > kPhotoPoolThreshold;
  if (pooled) {
    for (int k = 0; k < kPhotoPoolSize; ++k)
      sample.pictures.push_back(PictureJob{Format("pool_%02d.jpg", k), Scene(k % kSceneCount), random.Next()});
  }

  std::map<std::string, int> school_numbers;  // per district centre, so numbers do not repeat
  for (int i = 0; i < options.organisations; ++i) {
    Prng r = random.Fork(std::uint64_t(i) + 1);
    Organisation o;
    o.id = i + 1;
    // The first organisations go one to each district, so every district has one as soon as there
    // are at least as many organisations as districts.
    const int district_index = (i < options.districts) ? i : r.Between(0, options.districts - 1);
    const DistrictInfo& district = districts[std::size_t(district_index)];
    o.district_id = district_index + 1;
    // The first fifteen organisations take the fifteen types in turn, so every type is used.
    const std::string& type = i < int(kMuseumTypes.size()) ? kMuseumTypes[std::size_t(i)] : r.Pick<std::string>(kMuseumTypes);
    const bool in_village = r.Chance(55);
    const std::string village = r.Pick<std::string>(district.villages);
    const std::string place = in_village ? "с. " + village : district.centre;
    // The counter is keyed by district and place and starts at zero; adding 1 to 3 each time keeps
    // numbers in one place rising and distinct, for example 2, 3, 6.
    int& number = school_numbers[district.name + place];
    number += r.Between(1, 3);
    const Kind kind = KindForType(r, type);
    switch (kind) {
      case Kind::kSchool:
        o.name = in_village ? "МКОУ «Средняя общеобразовательная школа с. " + village + "»"
                            : "МБОУ «Средняя общеобразовательная школа № " + std::to_string(number) + "»";
        break;
      case Kind::kBasicSchool:
        o.name = "МКОУ «Основная общеобразовательная школа с. " + village + "»";
        break;
      case Kind::kGymnasium:
        o.name = "МБОУ «Гимназия № " + std::to_string(number) + "»";
        break;
      case Kind::kLyceum:
        o.name = "МБОУ «Лицей № " + std::to_string(number) + "»";
        break;
      case Kind::kNamedSchool:
        o.name = "МБОУ «Средняя общеобразовательная школа имени " + r.Pick<std::string>(heroes) + "»";
        break;
      case Kind::kBoarding:
        o.name = "КГБОУ «Школа-интернат № " + std::to_string(number) + "»";
        break;
      case Kind::kKindergarten:
        o.name = "МБДОУ «Детский сад № " + std::to_string(number) + " " + r.Pick<std::string>(nicknames) + "»";
        break;
      case Kind::kArtsCentre:
        o.name = r.Chance(50) ? "МБУ ДО «Дом детского творчества» " + place
                              : "МБУ ДО «Центр детского творчества " + r.Pick<std::string>(nicknames) + "»";
        break;
    }
    // Kinds whose name does not already carry the village get it appended after the closing quote.
    if (in_village && kind != Kind::kSchool && kind != Kind::kBasicSchool && kind != Kind::kArtsCentre)
      o.name += " с. " + village;
    if (pooled) o.name += " (" + std::to_string(o.id) + ")";  // keeps a large sample's names apart

    const auto& type_titles = group(titles, type);
    const std::string& title_pattern = r.Pick<std::string>(type_titles);
    o.title = Replace(title_pattern, "{name}", r.Pick<std::string>(museum_names));
    // One draw per statement: the order of draws inside one expression is the compiler's choice.
    const int postcode = district.postcode + r.Between(0, 40);
    const std::string& street = r.Pick<std::string>(streets);
    const int house = r.Between(1, 60);
    o.address = std::to_string(postcode) + ", " + kRegion + ", " + district.name + ", " + place + ", " + street + ", " +
                std::to_string(house);
    // Inserts "д. " after the last ", ", right before the house number.
    if (r.Chance(6)) o.address->insert(o.address->rfind(", ") + 2, "д. ");
    if (r.Chance(92)) {
      const int exchange = r.Between(2, 7);
      const int middle = r.Between(0, 99);
      const int last = r.Between(0, 99);
      o.phone = "8 (" + std::to_string(district.phone_code) + ") " + std::to_string(exchange) + "-" +
                Format("%02d", middle) + "-" + Format("%02d", last);
    }
    // Days stop at 28 so every month gives a valid date.
    if (r.Chance(94)) o.opened = data::Date{r.Between(1962, 2023), r.Between(1, 12), r.Between(1, 28)};
    o.type = type;
    if (r.Chance(96)) {
      const auto& type_sections = group(sections, type);
      std::vector<std::size_t> chosen;
      // Between two and six distinct sections, never more than the type offers; the loop redraws
      // duplicates and the sort keeps the source order.
      const int count = r.Between(2, std::min<int>(6, int(type_sections.size())));
      while (int(chosen.size()) < count) {
        const std::size_t s = std::size_t(r.Next() % type_sections.size());
        if (std::find(chosen.begin(), chosen.end(), s) == chosen.end()) chosen.push_back(s);
      }
      std::sort(chosen.begin(), chosen.end());
      std::string text;
      for (const std::size_t s : chosen) text += (text.empty() ? "" : "\r\n") + type_sections[s];
      o.sections = text;
    }

    // Photographs: 0 to 4, now and then one whose file was never delivered.
    static constexpr int kPhotoWeights[] = {14, 36, 26, 14, 10};
    // Walks the weights: 1–14 gives no photo, 15–50 one, 51–76 two, 77–90 three, 91–100 four. Roll
    // 60 becomes 46 after the first step and 10 after the second, then stops at two photos.
    int roll = r.Between(1, 100);
    int photos = 0;
    while (roll > kPhotoWeights[photos]) roll -= kPhotoWeights[photos++];
    // Two fixed rows name files that are missing on purpose, so every sample shows that case.
    if (o.id == 17) photos = std::max(photos, 1);
    if (o.id == 42) photos = std::max(photos, 2);
    if (o.id == 9) photos = std::min(photos, 3);  // it gets a row with an empty file name below
    for (int k = 1; k <= photos; ++k) {
      // Scene and seed are drawn even in pooled mode, where they go unused.
      const Scene scene = SceneForType(r, type);
      const std::uint64_t seed = r.Next();
      if (pooled) {
        sample.catalogue.photos.push_back(Photo{o.id, Format("pool_%02d.jpg", r.Between(0, kPhotoPoolSize - 1))});
        continue;
      }
      // For example organisation 17's first photo is "uz017_1.jpg".
      const std::string file = "uz" + Format("%03d", int(o.id)) + "_" + std::to_string(k) + ".jpg";
      sample.catalogue.photos.push_back(Photo{o.id, file});
      // About one photo in a hundred is also left unpainted by chance, besides the two fixed
      // cases.
      const bool missing = r.Chance(1) || (o.id == 17 && k == 1) || (o.id == 42 && k == 2);
      if (missing) {
        sample.missing.push_back(file);
      } else {
        sample.pictures.push_back(PictureJob{file, scene, seed});
      }
    }
    // One organisation's photo row carries an empty file name.
    if (o.id == 9) sample.catalogue.photos.push_back(Photo{o.id, ""});
    sample.catalogue.organisations.push_back(std::move(o));
  }
  return sample;
}

}  // namespace catalogue_tool
