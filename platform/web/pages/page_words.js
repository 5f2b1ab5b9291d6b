// SPDX-License-Identifier: GPL-2.0-or-later
// What the page says, in the language of its program.
'use strict';

const kPageWords = {
  en: {
    loading: name => `Loading ${name}…`,
    fromFile: name => `${name} cannot start from a file opened in the browser: ` +
        'it needs a web server (make serve-web, or any static one) and its address.',
    notLoaded: (file, why) => `The page cannot start: ${file} could not be loaded (${why}).`,
    noKeyboard: name => `${name} does not have the keyboard: click the page to give it back.`,
    ended: (name, code, normal) => code === normal ? `${name} has ended.`
                                                   : `${name} has ended with exit code ${code}.`,
    restart: 'Start again',
    aspect: {'4:3': 'Screen: 4:3', square: 'Screen: square pixels'},
    screen: name => `The screen of ${name}`,
    screenText: 'The text on the screen',
    touchKeys: 'Keys',
    typing: 'Type',
  },
  de: {
    loading: name => `${name} wird geladen …`,
    fromFile: name => `${name} startet nicht aus einer im Browser geöffneten Datei: ` +
        'die Seite braucht einen Webserver (make serve-web oder jeden statischen) und dessen Adresse.',
    notLoaded: (file, why) => `Die Seite kann nicht starten: ${file} war nicht zu laden (${why}).`,
    noKeyboard: name => `${name} hat die Tastatur nicht: ein Klick auf die Seite gibt sie zurück.`,
    ended: (name, code, normal) => code === normal ? `${name} ist beendet.`
                                                   : `${name} ist mit dem Code ${code} beendet.`,
    restart: 'Neu starten',
    aspect: {'4:3': 'Bild: 4:3', square: 'Bild: quadratische Pixel'},
    screen: name => `Der Bildschirm von ${name}`,
    screenText: 'Der Text auf dem Bildschirm',
    touchKeys: 'Tasten',
    typing: 'Eingabe',
  },
};

function pageWords() {
  return kPageWords[document.documentElement.lang] || kPageWords.en;
}
