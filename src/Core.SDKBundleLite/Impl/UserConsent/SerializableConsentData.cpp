/*
 * Encodes the consent data as a .NET binary-format stream and decodes such a stream back.
 * WriteConsentRecord emits one fixed sequence of records through Writer, with object ids chosen by
 * hand. ReadConsentRecord works in two passes: Reader first turns the whole stream into a table of
 * objects keyed by id, then the helpers below it walk from the root through the expected members
 * and check the type at each step. The table has to be complete before the walk, because a list
 * may refer to an array that comes later in the stream. Bad input throws Refused internally, which
 * ReadConsentRecord turns into the error text.
 */
#include "Core.SDKBundleLite/Impl/UserConsent/SerializableConsentData.h"

#include <cstring>
#include <map>
#include <stdexcept>
#include <variant>

namespace ZarvoSDK {

namespace {

// ---- record types and enumerations of the format ----
enum Record : uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
};
// Says how a member's value is stored. A BtPrimitive member is bare bytes with no record type in
// front, while the other kinds start with a record type byte. Some kinds also carry extra type
// information in the class layout, which ReadLayout has to consume.
enum BinaryType : uint8_t { BtPrimitive = 0, BtString = 1, BtObject = 2, BtSystemClass = 3, BtClass = 4, BtObjectArray = 5, BtStringArray = 6, BtPrimitiveArray = 7 };
enum Primitive : uint8_t { PBoolean = 1, PByte = 2, PChar = 3, PDecimal = 5, PDouble = 6, PInt16 = 7, PInt32 = 8, PInt64 = 9, PSByte = 10, PSingle = 11, PTimeSpan = 12, PDateTime = 13, PUInt16 = 14, PUInt32 = 15, PUInt64 = 16, PNull = 17, PString = 18 };

const char* MSCORLIB = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
// Builds the full generic type name, element type first and its assembly after the comma.
// ReadConsentRecord compares only the part up to that comma, so a list written against another
// assembly version is still accepted.
std::string ListOf(const char* element) {
  return std::string("System.Collections.Generic.List`1[[") + element + ", " + MSCORLIB + "]]";
}

// ---- writing ----
class Writer {
 public:
  void U8(uint8_t v) { out.push_back(static_cast<char>(v)); }
  // Writes the low byte first whatever the byte order of the machine. The cast to unsigned gives
  // negative values their two's complement bytes, so -1 becomes FF FF FF FF.
  void I32(int32_t v) {
    uint32_t u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) U8(static_cast<uint8_t>(u >> (8 * i)));
  }
  // Writes the length in groups of seven bits, lowest group first, with the top bit set while more
  // follow. A length of 300 gives 44 with the top bit set (AC), then 2 (02). The do-while makes an
  // empty string still write its single zero length byte.
  void Str(const std::string& s) {
    uint32_t n = static_cast<uint32_t>(s.size());
    do {
      uint8_t b = n & 0x7F;
      n >>= 7;
      if (n) b |= 0x80;
      U8(b);
    } while (n);
    out += s;
  }
  std::string out;
};

// Writes a list object whose items are only a reference to itemsId, so the caller must write the
// array with that id afterwards. As a system class it carries no library id after the member
// types.
void WriteList(Writer& w, int32_t id, int32_t itemsId, const std::string& listClass, uint8_t itemsType, uint8_t itemsPrimitive, int32_t size) {
  w.U8(SystemClassWithMembersAndTypes);
  w.I32(id);
  w.Str(listClass);
  w.I32(3);
  w.Str("_items");
  w.Str("_size");
  w.Str("_version");
  w.U8(itemsType);
  w.U8(BtPrimitive);
  w.U8(BtPrimitive);
  // Extra type information follows the type bytes in member order. A string array needs none, a
  // primitive array names its element type, and the two Int32 entries after it belong to _size and
  // _version.
  if (itemsType == BtPrimitiveArray) w.U8(itemsPrimitive);
  w.U8(PInt32);
  w.U8(PInt32);
  w.U8(MemberReference);
  w.I32(itemsId);
  w.I32(size);
  w.I32(size);  // _version: one change per element added, as a list filled by Add has
}

// ---- reading ----
struct Refused : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// What a member or an array element holds. Only strings and primitives keep their content here;
// for Object and Reference the id has to be looked up in the reader's table. The default is Null,
// which is what the array code relies on when it resizes for a run of nulls.
struct Value {
  enum class Kind { Null, String, Reference, Primitive, Object } kind = Kind::Null;
  std::string text;   ///< String
  int32_t id = 0;     ///< Reference / Object (an inline record's id)
  int64_t number = 0; ///< Primitive (integers, booleans)
};

// The names and values run in parallel: values[i] belongs to members[i]. ReadClassValues fills one
// value per name before the object is stored.
struct ClassObject {
  std::string name;
  std::vector<std::string> members;
  std::vector<Value> values;
};
struct StringArray {
  std::vector<Value> items;
};
struct PrimitiveArray {
  uint8_t type = 0;
  std::vector<int64_t> items;
};
using Object = std::variant<std::string, ClassObject, StringArray, PrimitiveArray>;

// Kept by object id so that a later ClassWithId record can reuse the names and types of an earlier
// object without repeating them.
struct ClassLayout {
  std::string name;
  std::vector<std::string> members;
  std::vector<uint8_t> types;
  std::vector<uint8_t> primitives;  ///< per member (0 where not primitive)
  bool typed = true;
};

// The record budget counts top-level records, class members and array steps alike, which bounds
// the total work. The depth limit bounds recursion: an object held in a member is read two levels
// deeper than its owner, so 16 permits eight nested below a top-level one.
constexpr int MAX_RECORDS = 100000;
constexpr int MAX_DEPTH = 16;

// A forward-only cursor over the bytes plus the tables built from them. It keeps a view and not a
// copy, so the bytes must outlive the parse. Call Parse once, and use rootId and Find only after
// it returns.
class Reader {
 public:
  explicit Reader(std::span<const uint8_t> b) : _b(b) {}

  // The header is a type byte and four integers: root id, header id, and version 1.0. Records
  // follow until MessageEnd; if that record never comes, Byte throws at the end of the data.
  void Parse() {
    if (Byte() != SerializedStreamHeader) throw Refused("no stream header");
    _rootId = I32();
    I32();  // header id
    if (I32() != 1 || I32() != 0) throw Refused("unknown format version");
    while (true) {
      if (++_records > MAX_RECORDS) throw Refused("too many records");
      uint8_t type = Byte();
      if (type == MessageEnd) break;
      ReadRecord(type, 0, nullptr);
    }
  }

  int32_t rootId() const { return _rootId; }
  const Object* Find(int32_t id) const {
    auto it = _objects.find(id);
    return it == _objects.end() ? nullptr : &it->second;
  }

 private:
  uint8_t Byte() {
    if (_at >= _b.size()) throw Refused("cut short at byte " + std::to_string(_at));
    return _b[_at++];
  }
  size_t Remaining() const { return _b.size() - _at; }
  int32_t I32() {
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(Byte()) << (8 * i);
    return static_cast<int32_t>(u);
  }
  // Compares against what is left instead of adding n to the position, so a huge n cannot wrap
  // round. _at never passes the end, which keeps Remaining from underflowing.
  void Skip(size_t n) {
    if (n > Remaining()) throw Refused("cut short at byte " + std::to_string(_at));
    _at += n;
  }
  // The reverse of Writer::Str. At most five length bytes are taken, since five groups of seven
  // bits cover 32 bits. The length is checked against the remaining bytes before the string is
  // allocated.
  std::string Str() {
    uint32_t n = 0;
    for (int i = 0;; ++i) {
      if (i == 5) throw Refused("string length too long");
      uint8_t b = Byte();
      n |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
      if (!(b & 0x80)) break;
    }
    if (n > Remaining()) throw Refused("string longer than the file");
    std::string s(reinterpret_cast<const char*>(_b.data() + _at), n);
    _at += n;
    return s;
  }
  int32_t Count() {
    int32_t n = I32();
    if (n < 0) throw Refused("negative count");
    return n;
  }
  // Ids must be unique and non-zero. emplace leaves an existing entry alone and reports it, so a
  // second object with the same id is refused instead of replacing the first.
  void Store(int32_t id, Object o) {
    if (id == 0) throw Refused("object id 0");
    if (!_objects.emplace(id, std::move(o)).second) throw Refused("object id " + std::to_string(id) + " used twice");
  }

  // Returns real values only for booleans, bytes and Int32. The other supported types are stepped
  // over by their width and give 0, which keeps the cursor aligned for the next member.
  int64_t ReadPrimitive(uint8_t p) {
    switch (p) {
      case PBoolean: {
        uint8_t v = Byte();
        if (v > 1) throw Refused("boolean out of range");
        return v;
      }
      case PByte: case PSByte: return Byte();
      case PInt16: case PUInt16: Skip(2); return 0;
      case PInt32: return I32();
      case PUInt32: case PSingle: Skip(4); return 0;
      case PInt64: case PUInt64: case PDouble: case PTimeSpan: case PDateTime: Skip(8); return 0;
      case PDecimal: Str(); return 0;
      default: throw Refused("unsupported primitive type " + std::to_string(p));
    }
  }

  ClassLayout ReadLayout(bool system, bool typed) {
    ClassLayout l;
    l.name = Str();
    int32_t n = Count();
    // Each name takes at least its length byte, so a count above the remaining bytes cannot be
    // genuine. Checking here stops a large count before the loops and the assign act on it.
    if (static_cast<size_t>(n) > Remaining()) throw Refused("more members than the file holds");
    for (int32_t i = 0; i < n; ++i) l.members.push_back(Str());
    l.typed = typed;
    if (typed) {
      for (int32_t i = 0; i < n; ++i) l.types.push_back(Byte());
      l.primitives.assign(n, 0);
      // This needs a loop of its own: the stream holds all the type bytes first and then the extra
      // information of all members, not the two interleaved.
      for (int32_t i = 0; i < n; ++i) {
        switch (l.types[i]) {
          case BtPrimitive: case BtPrimitiveArray: l.primitives[i] = Byte(); break;
          case BtSystemClass: Str(); break;
          case BtClass: Str(); I32(); break;
          case BtString: case BtObject: case BtObjectArray: case BtStringArray: break;
          default: throw Refused("unknown member type");
        }
      }
    }
    if (!system) I32();  // library id
    return l;
  }

  /// One record; its object goes to the table, and an inline value to `inlineValue`.
  void ReadRecord(uint8_t type, int depth, Value* inlineValue) {
    if (depth > MAX_DEPTH) throw Refused("records nested too deep");
    switch (type) {
      case BinaryLibrary: {
        I32();
        Str();
        return;
      }
      // The untyped class records (2 and 3) have no case in this switch and end in the default. A
      // stored layout therefore has a type for each member, which ReadClassValues indexes without
      // a check.
      case ClassWithMembersAndTypes: case SystemClassWithMembersAndTypes: {
        int32_t id = I32();
        ClassLayout l = ReadLayout(type == SystemClassWithMembersAndTypes, true);
        _layouts[id] = l;
        ReadClassValues(id, l, depth, inlineValue);
        return;
      }
      case ClassWithId: {
        int32_t id = I32();
        int32_t metadata = I32();
        auto it = _layouts.find(metadata);
        if (it == _layouts.end()) throw Refused("class refers to unknown metadata");
        // Taken by copy because the values may contain nested class records, and one that reuses
        // the metadata id would overwrite this layout while it is being read.
        ClassLayout l = it->second;
        ReadClassValues(id, l, depth, inlineValue);
        return;
      }
      case BinaryObjectString: {
        int32_t id = I32();
        std::string s = Str();
        if (inlineValue) *inlineValue = {Value::Kind::String, s, id, 0};
        Store(id, std::move(s));
        return;
      }
      case ArraySingleString: case ArraySingleObject: {
        int32_t id = I32();
        int32_t length = Count();
        // A run of nulls adds many elements for a few bytes, so the declared length is held to the
        // remaining byte count. That ties the size of the array to the size of the input.
        if (static_cast<size_t>(length) > Remaining()) throw Refused("array longer than the file");
        StringArray a;
        while (static_cast<int32_t>(a.items.size()) < length) {
          if (++_records > MAX_RECORDS) throw Refused("too many records");
          uint8_t t = Byte();
          if (t == ObjectNullMultiple256 || t == ObjectNullMultiple) {
            int32_t n = t == ObjectNullMultiple256 ? Byte() : Count();
            // Written as a subtraction so that a large n cannot overflow. With length 4 and three
            // items present, a run of 1 fits and a run of 2 is refused.
            if (n > length - static_cast<int32_t>(a.items.size())) throw Refused("nulls past the array's end");
            a.items.resize(a.items.size() + n);
            continue;
          }
          Value v;
          ReadMemberValue(t, depth + 1, v);
          a.items.push_back(v);
        }
        if (inlineValue) *inlineValue = {Value::Kind::Object, "", id, 0};
        Store(id, std::move(a));
        return;
      }
      case ArraySinglePrimitive: {
        int32_t id = I32();
        int32_t length = Count();
        uint8_t p = Byte();
        if (p != PBoolean && p != PByte && p != PInt32) throw Refused("unsupported primitive array");
        size_t width = p == PInt32 ? 4 : 1;
        // Divides the remaining bytes instead of multiplying the length. With 10 bytes left, an
        // Int32 array may have at most 2 elements. This must pass before reserve.
        if (static_cast<size_t>(length) > Remaining() / width) throw Refused("array longer than the file");
        PrimitiveArray a;
        a.type = p;
        a.items.reserve(length);
        for (int32_t i = 0; i < length; ++i) a.items.push_back(ReadPrimitive(p));
        if (inlineValue) *inlineValue = {Value::Kind::Object, "", id, 0};
        Store(id, std::move(a));
        return;
      }
      case MemberReference: case ObjectNull: case MemberPrimitiveTyped: case ObjectNullMultiple256: case ObjectNullMultiple: {
        // A reference, null or bare value needs a member or element to receive it, and at the top
        // level there is none.
        if (!inlineValue) throw Refused("value record outside an object");
        ReadMemberValue(type, depth, *inlineValue);
        return;
      }
      default:
        throw Refused("unsupported record type " + std::to_string(type));
    }
  }

  void ReadMemberValue(uint8_t type, int depth, Value& v) {
    switch (type) {
      case MemberReference: v = {Value::Kind::Reference, "", I32(), 0}; return;
      case ObjectNull: v = {}; return;
      case MemberPrimitiveTyped: {
        uint8_t p = Byte();
        v = {Value::Kind::Primitive, "", 0, ReadPrimitive(p)};
        return;
      }
      // A library record may stand in front of the value that needs it. It is consumed, then the
      // next record is read as the actual value; the growing depth ends a long chain of libraries.
      case BinaryLibrary: {
        ReadRecord(type, depth + 1, nullptr);
        if (++_records > MAX_RECORDS) throw Refused("too many records");
        ReadMemberValue(Byte(), depth + 1, v);
        return;
      }
      default:
        ReadRecord(type, depth + 1, &v);
        return;
    }
  }

  void ReadClassValues(int32_t id, const ClassLayout& l, int depth, Value* inlineValue) {
    ClassObject o;
    o.name = l.name;
    o.members = l.members;
    for (size_t i = 0; i < l.members.size(); ++i) {
      if (++_records > MAX_RECORDS) throw Refused("too many records");
      Value v;
      if (l.types[i] == BtPrimitive) {
        v = {Value::Kind::Primitive, "", 0, ReadPrimitive(l.primitives[i])};
      } else {
        ReadMemberValue(Byte(), depth + 1, v);
      }
      o.values.push_back(v);
    }
    if (inlineValue) *inlineValue = {Value::Kind::Object, "", id, 0};
    // The object is stored after its members, so nested objects enter the table first. References
    // are kept as ids and not resolved here, so they may point forwards.
    Store(id, std::move(o));
  }

  std::span<const uint8_t> _b;
  size_t _at = 0;
  int _records = 0;
  int32_t _rootId = 0;
  std::map<int32_t, Object> _objects;
  std::map<int32_t, ClassLayout> _layouts;
};

// Matches the name with or without a namespace: "A.Data" ends with "Data", but "MyData" does not,
// because the character before the match must be a dot. The size test keeps that index in range.
bool EndsWithName(std::string_view full, std::string_view shortName) {
  if (full == shortName) return true;
  return full.size() > shortName.size() && full.compare(full.size() - shortName.size(), shortName.size(), shortName) == 0 &&
         full[full.size() - shortName.size() - 1] == '.';
}

// Returns the first member with that name. The reference points into the object, which lives in
// the reader's table, so it is valid only as long as the reader.
const Value& Member(const ClassObject& o, const char* name) {
  for (size_t i = 0; i < o.members.size(); ++i)
    if (o.members[i] == name) return o.values[i];
  throw Refused(std::string("member ") + name + " missing");
}

/// A string value, following one reference to a string object.
std::optional<std::string> StringOf(const Reader& r, const Value& v) {
  // Null is passed on so that the caller decides: a null law reads as empty, while a null status
  // or key is refused.
  if (v.kind == Value::Kind::Null) return std::nullopt;
  if (v.kind == Value::Kind::String) return v.text;
  if (v.kind == Value::Kind::Reference)
    if (auto* o = r.Find(v.id))
      if (auto* s = std::get_if<std::string>(o)) return *s;
  throw Refused("a string member holds another type");
}

// Looks up one id and insists on the expected type. It follows a single step and never searches
// further, so objects that refer to each other in a circle cannot trap the walk.
template <class T>
const T& Referenced(const Reader& r, const Value& v, const char* what) {
  if (v.kind != Value::Kind::Reference && v.kind != Value::Kind::Object) throw Refused(std::string(what) + " is not an object");
  const Object* o = r.Find(v.id);
  if (!o) throw Refused(std::string(what) + " refers to a missing object");
  const T* t = std::get_if<T>(o);
  if (!t) throw Refused(std::string(what) + " is of another type");
  return *t;
}

// The items array is a list's capacity and may be longer than the list. With 4 slots and _size 3
// only the first three count; _size 5 would be refused.
int32_t ListSize(const ClassObject& list, size_t capacity) {
  const Value& size = Member(list, "_size");
  if (size.kind != Value::Kind::Primitive) throw Refused("_size is not a number");
  if (size.number < 0 || static_cast<size_t>(size.number) > capacity) throw Refused("_size outside the list's items");
  return static_cast<int32_t>(size.number);
}

}  // namespace

// Ids are fixed: 1 root, 2 library, 3 and 4 the two strings, 5 and 6 the lists, 7 and 8 their
// arrays. Keys are numbered from 9, so three keys get 9, 10 and 11. A new object needs an id
// outside these.
std::string WriteConsentRecord(const SerializableConsentData& data) {
  const std::string stringList = ListOf("System.String");
  const std::string boolList = ListOf("System.Boolean");
  Writer w;
  w.U8(SerializedStreamHeader);
  w.I32(1);
  w.I32(-1);
  w.I32(1);
  w.I32(0);
  w.U8(BinaryLibrary);
  w.I32(2);
  w.Str(SerializableConsentData::LIBRARY_NAME);
  w.U8(ClassWithMembersAndTypes);
  w.I32(1);
  w.Str(std::string(SerializableConsentData::kFullName));
  w.I32(4);
  // These names, the four type bytes after them and the values further down must stay in the same
  // order, because the format matches them by position.
  for (const char* m : {"applicableLaw", "consentStatus", "keys", "values"}) w.Str(m);
  w.U8(BtString);
  w.U8(BtString);
  w.U8(BtSystemClass);
  w.U8(BtSystemClass);
  w.Str(stringList);
  w.Str(boolList);
  w.I32(2);
  w.U8(BinaryObjectString);
  w.I32(3);
  w.Str(data.applicableLaw);
  w.U8(BinaryObjectString);
  w.I32(4);
  w.Str(data.consentStatus);
  w.U8(MemberReference);
  w.I32(5);
  w.U8(MemberReference);
  w.I32(6);
  const int32_t size = static_cast<int32_t>(data.keys.size());
  const int32_t vsize = static_cast<int32_t>(data.values.size());
  WriteList(w, 5, 7, stringList, BtStringArray, 0, size);
  WriteList(w, 6, 8, boolList, BtPrimitiveArray, PBoolean, vsize);
  w.U8(ArraySingleString);
  w.I32(7);
  w.I32(size);
  int32_t nextId = 9;
  for (const std::string& k : data.keys) {
    w.U8(BinaryObjectString);
    w.I32(nextId++);
    w.Str(k);
  }
  w.U8(ArraySinglePrimitive);
  w.I32(8);
  w.I32(vsize);
  w.U8(PBoolean);
  for (bool b : data.values) w.U8(b ? 1 : 0);
  w.U8(MessageEnd);
  return w.out;
}

// Data is set only as the last step, so a refusal at any point leaves it absent, with the reason
// in error. The size limits are tested before a Reader is made.
ConsentReadResult ReadConsentRecord(std::span<const uint8_t> bytes) {
  ConsentReadResult result;
  if (bytes.empty()) {
    result.error = "the file is empty";
    return result;
  }
  if (bytes.size() > MAX_CONSENT_FILE_BYTES) {
    result.error = "the file is larger than " + std::to_string(MAX_CONSENT_FILE_BYTES) + " bytes";
    return result;
  }
  try {
    Reader r(bytes);
    r.Parse();
    const Object* rootObject = r.Find(r.rootId());
    const ClassObject* root = rootObject ? std::get_if<ClassObject>(rootObject) : nullptr;
    if (!root) throw Refused("the root is not an object");
    if (!EndsWithName(root->name, SerializableConsentData::kShortName)) throw Refused("the root is a " + root->name);
    SerializableConsentData data;
    data.applicableLaw = StringOf(r, Member(*root, "applicableLaw")).value_or("");
    auto status = StringOf(r, Member(*root, "consentStatus"));
    if (!status) throw Refused("consentStatus is null");
    data.consentStatus = *status;

    const auto& keyList = Referenced<ClassObject>(r, Member(*root, "keys"), "keys");
    if (keyList.name.rfind("System.Collections.Generic.List`1[[System.String,", 0) != 0) throw Refused("keys is a " + keyList.name);
    const auto& keyItems = Referenced<StringArray>(r, Member(keyList, "_items"), "keys._items");
    int32_t keyCount = ListSize(keyList, keyItems.items.size());
    for (int32_t i = 0; i < keyCount; ++i) {
      auto k = StringOf(r, keyItems.items[i]);
      if (!k) throw Refused("a null key");
      data.keys.push_back(*k);
    }

    const auto& valueList = Referenced<ClassObject>(r, Member(*root, "values"), "values");
    if (valueList.name.rfind("System.Collections.Generic.List`1[[System.Boolean,", 0) != 0) throw Refused("values is a " + valueList.name);
    const auto& valueItems = Referenced<PrimitiveArray>(r, Member(valueList, "_items"), "values._items");
    // The reader also accepts byte and Int32 arrays, so the element type has to be checked here.
    // Boolean elements were already limited to 0 and 1 while parsing.
    if (valueItems.type != PBoolean) throw Refused("values._items is not a boolean array");
    int32_t valueCount = ListSize(valueList, valueItems.items.size());
    for (int32_t i = 0; i < valueCount; ++i) data.values.push_back(valueItems.items[i] != 0);
    result.data = std::move(data);
  } catch (const Refused& e) {
    result.error = e.what();
  }
  return result;
}

}  // namespace ZarvoSDK
