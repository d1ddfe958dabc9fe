// The game's texts in the browser's language, from the same catalogues as the desktop's
// gettext: the browser's first language that has one chooses it, and a language without one
// stays in English.
"use strict";
const assert = require("assert");
const test = require("node:test");
const { withGame } = require("./game.js");

const cases = [
  // [the browser's languages, the gate's prompt, its first number word among]
  ["de-DE,de", "Erwachsene, tippt nacheinander:", ["eins", "zwei", "drei", "vier", "fünf", "sechs", "sieben", "acht", "neun"]],
  ["pt-BR", "Adultos, toquem em ordem:", null],
  ["zh", "请家长按顺序点击：", null],
  ["ja,fr-CA", "Adultes, touchez dans l’ordre :", null],  // the first with a catalogue: French
  ["en-GB,de", "Grown-ups, tap in order:", ["one", "two", "three", "four", "five", "six", "seven", "eight", "nine"]],
  ["ko", "Grown-ups, tap in order:", null],
];

// A catalogue that is not one (cut short, of another byte order's magic) leaves English.
const broken = { "/locale/de.mo": (req, res) => res.end(Buffer.from([0xde, 0x12, 0x04, 0x95, 0, 0, 0, 0, 255, 255, 255, 255])) };
cases.push(["de", "Grown-ups, tap in order:", null, broken]);

for (const [languages, prompt, words, routes] of cases) {
  test(`the gate speaks the catalogue chosen by the browser's languages ${languages}${routes ? ", a broken one" : ""}`, () =>
    withGame({ routes, chromiumArgs: [`--lang=${languages.split(",")[0]}`, `--accept-lang=${languages}`] }, async (game) => {
      await game.open();
      await game.ok({ op: "wait", ms: 300 });
      await game.kitCall("GameUtils.gotoRateMe");
      await game.ok({ op: "wait", ms: 700 });
      const shown = (await game.ok({ op: "find", name: "gatePrompt" })).nodes[0].text;
      assert.strictEqual(shown, prompt);
      const question = (await game.ok({ op: "find", name: "gateQuestion" })).nodes[0].text;
      if (words) assert.ok(question.split("\n").every((w) => words.includes(w)), question);
    }));
}
