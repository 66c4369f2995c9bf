// The .NET side of the consent file: reads and writes it with .NET's own BinaryFormatter, so
// the game's file is checked against the format's reference implementation (here mono's).
// Built as "Core.SDKBundleLite.exe": the assembly name is the library the file names.
//
//   mono Core.SDKBundleLite.exe write <consent.txt> <file.save>   the text as a consent file
//   mono Core.SDKBundleLite.exe read <file.save> <consent.txt>    a consent file as text
//
// The consent text is UTF-8: the law, the status, then one "key<TAB>True|False" line per module
// (key without value: a line with the key alone; then "values:" and one True|False per line).
using System;
using System.Collections.Generic;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

namespace ZarvoSDK
{
    [Serializable]
    public class SerializableConsentData
    {
        public string applicableLaw;
        public string consentStatus;
        public List<string> keys;
        public List<bool> values;
    }

    public static class ConsentFilePeer
    {
        static SerializableConsentData ReadConsentText(string path)
        {
            var lines = File.ReadAllLines(path, new UTF8Encoding(false));
            var data = new SerializableConsentData
            {
                applicableLaw = lines[0],
                consentStatus = lines[1],
                keys = new List<string>(),
                values = new List<bool>()
            };
            bool valuesOnly = false;
            for (int i = 2; i < lines.Length; i++)
            {
                if (lines[i] == "values:") { valuesOnly = true; continue; }
                if (valuesOnly) { data.values.Add(lines[i] == "True"); continue; }
                int tab = lines[i].IndexOf('\t');
                data.keys.Add(tab < 0 ? lines[i] : lines[i].Substring(0, tab));
                if (tab >= 0) data.values.Add(lines[i].Substring(tab + 1) == "True");
            }
            return data;
        }

        static void WriteConsentText(SerializableConsentData data, string path)
        {
            var sb = new StringBuilder();
            sb.Append(data.applicableLaw).Append('\n').Append(data.consentStatus).Append('\n');
            for (int i = 0; i < data.keys.Count; i++)
                sb.Append(data.keys[i]).Append('\t').Append(data.values[i] ? "True" : "False").Append('\n');
            File.WriteAllText(path, sb.ToString(), new UTF8Encoding(false));
        }

        public static int Main(string[] args)
        {
            if (args.Length != 3) { Console.Error.WriteLine("usage: write|read <in> <out>"); return 2; }
            var formatter = new BinaryFormatter();
            if (args[0] == "write")
            {
                using (var stream = File.Create(args[2])) formatter.Serialize(stream, ReadConsentText(args[1]));
                return 0;
            }
            using (var stream = File.OpenRead(args[1]))
            {
                var data = (SerializableConsentData)formatter.Deserialize(stream);
                if (data.keys.Count != data.values.Count) { Console.Error.WriteLine("keys and values differ"); return 3; }
                WriteConsentText(data, args[2]);
            }
            return 0;
        }
    }
}
