// SPDX-License-Identifier: GPL-2.0-or-later
// On a touch screen: the keys the program uses as buttons under the picture
// (held, they repeat as the keyboard does), and a field whose typing reaches
// the program through the phone's own keyboard (a search, a name).
'use strict';

const kKeyLabels = {ArrowUp: '↑', ArrowDown: '↓', ArrowLeft: '←', ArrowRight: '→',
                    PageUp: 'PgUp', PageDown: 'PgDn', Escape: 'Esc', Enter: 'Enter', Space: 'Space'};

function keyButton(code) {
  const button = document.createElement('button');
  button.type = 'button';
  button.tabIndex = -1;  // a tap leaves the focus where the keys go
  button.textContent = kKeyLabels[code] || keyOfCode(code).toUpperCase();
  button.dataset.code = code;
  button.addEventListener('pointerdown', event => {
    event.preventDefault();
    button.setPointerCapture(event.pointerId);
    holdKey(code, keyOfCode(code));
  });
  for (const end of ['pointerup', 'pointercancel', 'lostpointercapture']) {
    button.addEventListener(end, () => releaseKey(code));
  }
  // A screen reader's activation is a click without a pointer.
  button.addEventListener('click', event => {
    if (event.detail === 0) pressKey(code, keyOfCode(code));
  });
  button.addEventListener('contextmenu', event => event.preventDefault());
  return button;
}

function typingField() {
  const field = document.createElement('input');
  Object.assign(field, {id: 'typing', type: 'text', autocomplete: 'off', spellcheck: false,
                        enterKeyHint: 'send', placeholder: words.typing});
  field.setAttribute('autocapitalize', 'none');
  field.setAttribute('aria-label', words.typing);
  const typeText = text => {
    for (const character of text) pressKey('', character);
  };
  // The field's own keys stay out of the page's; those that type no text
  // go on as keys.
  field.addEventListener('keydown', event => {
    event.stopPropagation();
    if (['Enter', 'Backspace', 'Escape'].includes(event.key)) {
      event.preventDefault();
      pressKey(event.key, event.key);
    }
  });
  field.addEventListener('input', event => {
    if (event.isComposing) return;
    if (event.inputType.startsWith('insert') && event.data) typeText(event.data);
    field.value = '';
  });
  field.addEventListener('compositionend', event => {
    typeText(event.data);
    field.value = '';
  });
  return field;
}

function showTouchKeys() {
  const keys = document.getElementById('touch-keys');
  if (!keys.hidden) return;
  keys.setAttribute('aria-label', words.touchKeys);
  for (const code of Module.touchKeys.split(' ')) keys.append(keyButton(code));
  keys.append(typingField());
  keys.hidden = false;
  placePicture();
}

if (matchMedia('(any-pointer: coarse)').matches) showTouchKeys();
addEventListener('touchstart', showTouchKeys, {once: true, passive: true});
