// The plug-in's own dialog in the page: every item of the dialog manager's model (dialog_wire.h)
// at its rectangle, as the studio shows it, with the studio's pictures and tooltips. The
// items only send user actions; what they show always comes from the next model.
'use strict';

// The pictures of the Stormlace dialog's page buttons and drag-adjust rows (the studio's).
const PICTURES = {
  90: 'page-lines', 91: 'page-apply', 92: 'page-shapes', 93: 'page-settings',
  160: 'drag-line-sets', 162: 'drag-step', 163: 'drag-step', 164: 'drag-width', 165: 'drag-width',
  166: 'drag-line-angle', 167: 'drag-distance', 168: 'drag-distance', 169: 'drag-shape-size',
  170: 'drag-shape-size', 171: 'drag-stroke', 172: 'drag-stroke', 173: 'drag-radius',
  174: 'drag-shape-angle', 175: 'drag-centre', 176: 'drag-centre',
};
// What the Stormlace dialog's buttons do, where their captions do not say it.
const HINTS = {
  2: 'Close the dialog and leave the document as it was (Esc)',
  3: 'Draw the art in the document while the dialog is open',
  80: 'Draw the preview again with new random numbers',
  81: 'Pick random settings to start from',
  83: 'Presets: named starting points ("Reset" restores the defaults)',
};
const STORMLACE_DIALOG = 16100;

function fieldWords(field) {
  const words = field.replace(/[A-Z]/g, (c) => ' ' + c.toLowerCase());
  return words.charAt(0).toUpperCase() + words.slice(1);
}
function inRow(a, b) {
  const middle = (a[1] + a[3]) / 2 | 0;
  return b[1] <= middle && middle < b[3];
}
// The visible item of one of `kinds` nearest to the left of `of` in its row.
function leftInRow(model, of, kinds) {
  let best = null;
  for (const c of model.items) {
    if (c === of || !c.visible || !kinds.includes(c.kind)) continue;
    if (c.rect[2] > of.rect[0] + 2 || !inRow(of.rect, c.rect)) continue;
    if (!best || c.rect[2] > best.rect[2]) best = c;
  }
  return best;
}
// The static text right under a button (its caption).
function captionUnder(model, button) {
  let best = null;
  const b = button.rect, middle = (b[0] + b[2]) / 2 | 0;
  for (const c of model.items) {
    if (c.kind !== 'text' || !c.visible) continue;
    const r = c.rect;
    if (r[1] < b[3] - 2 || r[1] > b[3] + 20 || middle < r[0] || middle >= r[2]) continue;
    if (!best || r[1] < best.rect[1]) best = c;
  }
  return best;
}
function titleOf(model, item) {
  const left = leftInRow(model, item, ['check', 'text']);
  const label = left ? left.text.trim() : '';
  if (!item.field) return label;
  const words = fieldWords(item.field);
  if (!label || label.toLowerCase() === words.toLowerCase()) return words;
  return label + ': ' + words;
}
function toolTip(model, item) {
  if (model.resource === STORMLACE_DIALOG && HINTS[item.n]) return HINTS[item.n];
  switch (item.kind) {
    case 'spin': {
      const title = titleOf(model, item) || 'Value';
      if (item.min === null || item.max === null) return title;
      return title + '\nRange ' + item.min.toFixed(item.decimals) + ' to ' +
             item.max.toFixed(item.decimals) + '; what is typed beyond it is clamped';
    }
    case 'popup': return item.field ? fieldWords(item.field) : '';
    case 'check': return item.field ? item.text.trim() + ' (' + fieldWords(item.field) + ')' : '';
    case 'picture': {
      if (item.track) {
        const field = leftInRow(model, item, ['spin']);
        return 'Drag to set ' + (field ? titleOf(model, field) : 'the field beside it') +
               ': hold the mouse button down here and move the pointer over the page';
      }
      const caption = captionUnder(model, item);
      return caption ? 'Show the ' + caption.text.trim() + ' page' : '';
    }
    default: return '';
  }
}
function shownValue(item) { return item.value.toFixed(Math.max(0, Math.min(10, item.decimals))); }

// The page the dialog shows: the page button whose caption is bold, numbered from 1.
function currentPage(model) {
  const buttons = model.items.filter((i) => i.kind === 'picture' && !i.track);
  const index = buttons.findIndex((b) => { const c = captionUnder(model, b); return c && c.bold; });
  return index + 1;
}

class DialogView {
  // `act(action)` sends one user action; `pointerAt(event)` gives the artwork point under
  // the pointer (over the preview) for drag-adjust.
  constructor(box, act, pointerAt) {
    this.box = box;
    this.act = act;
    this.pointerAt = pointerAt;
    this.elements = new Map();  // item number -> {item, element, control}
    this.shape = '';
  }

  show(model) {
    const shape = model.resource + ':' + model.items.map((i) => i.n + i.kind).join(',');
    if (shape !== this.shape) this.build(model);
    this.shape = shape;
    this.model = model;
    for (const item of model.items) this.update(model, item);
    if (this.accept) {
      this.accept.hidden = !model.accept;
      if (model.accept) this.place(this.accept, model.accept.rect);
    }
    this.box.dataset.page = String(currentPage(model));
  }

  build(model) {
    this.box.textContent = '';
    this.elements.clear();
    this.box.style.width = model.width + 'px';
    this.box.style.height = model.height + 'px';
    this.box.setAttribute('aria-label', model.title);
    document.getElementById('dialog-title').textContent = model.title;
    for (const item of model.items) {
      const made = this.make(model, item);
      made.element.dataset.item = item.n;
      made.element.classList.add('item', 'item-' + item.kind);
      this.place(made.element, item.rect);
      this.box.appendChild(made.element);
      this.elements.set(item.n, Object.assign(made, {item}));
    }
    this.accept = document.createElement('button');
    this.accept.id = 'ok';
    this.accept.className = 'item item-button default';
    this.accept.textContent = model.accept ? model.accept.text : 'OK';
    this.accept.title = 'Keep the art and close the dialog (Enter)';
    this.accept.addEventListener('click', () => this.act({do: 'accept'}));
    this.box.appendChild(this.accept);
  }

  place(element, rect) {
    element.style.left = rect[0] + 'px';
    element.style.top = rect[1] + 'px';
    element.style.width = Math.max(rect[2] - rect[0], 1) + 'px';
    element.style.height = Math.max(rect[3] - rect[1], 1) + 'px';
  }

  make(model, item) {
    const n = item.n;
    switch (item.kind) {
      case 'spin': {
        const control = document.createElement('input');
        control.type = 'text';
        control.inputMode = 'decimal';
        control.addEventListener('change', () => {
          const value = Number(control.value.replace(',', '.'));
          if (control.value.trim() === '' || !Number.isFinite(value)) {
            control.value = shownValue(this.elements.get(n).item);  // not a number: unchanged
            return;
          }
          this.act({do: 'type', item: n, value});
        });
        return {element: control, control};
      }
      case 'check': {
        const element = document.createElement('label');
        const control = document.createElement('input');
        control.type = 'checkbox';
        const caption = document.createElement('span');
        element.append(control, caption);
        control.addEventListener('change', () => this.act({do: 'click', item: n}));
        return {element, control, caption};
      }
      case 'popup': {
        const control = document.createElement('select');
        control.addEventListener('change', () =>
          this.act({do: 'choose', item: n, position: control.selectedIndex}));
        return {element: control, control};
      }
      case 'picture': {
        const control = document.createElement('button');
        const name = model.resource === STORMLACE_DIALOG ? PICTURES[n] : null;
        if (name) {
          const img = document.createElement('img');
          img.src = 'icons/' + name + '.png';
          img.alt = '';
          control.appendChild(img);
        }
        if (item.track) this.dragAdjust(control, n);
        else control.addEventListener('click', () => this.act({do: 'click', item: n}));
        return {element: control, control};
      }
      case 'button': {
        const control = document.createElement('button');
        control.addEventListener('click', () => this.act({do: 'click', item: n}));
        return {element: control, control};
      }
      case 'edit': {
        const control = document.createElement('input');
        control.readOnly = true;
        return {element: control, control};
      }
      default: return {element: document.createElement('span'), control: null};
    }
  }

  // A drag-adjust button keeps the pointer while the button is held: press, moves (over the
  // preview they give the point on the page) and release go to the item's track procedure.
  dragAdjust(control, n) {
    let held = false;
    control.addEventListener('pointerdown', (e) => {
      if (e.button !== 0 || control.disabled) return;
      held = true;
      control.setPointerCapture(e.pointerId);
      control.classList.add('held');
      this.act({do: 'press', item: n, at: this.pointerAt(e)});
    });
    control.addEventListener('pointermove', (e) => {
      if (held) this.act({do: 'move', item: n, at: this.pointerAt(e)});
    });
    const release = (e) => {
      if (!held) return;
      held = false;
      control.classList.remove('held');
      this.act({do: 'release', item: n, at: this.pointerAt(e)});
    };
    control.addEventListener('pointerup', release);
    control.addEventListener('pointercancel', release);
  }

  update(model, item) {
    const shown = this.elements.get(item.n);
    if (!shown) return;
    shown.item = item;
    const {element, control} = shown;
    element.hidden = !item.visible;
    element.classList.toggle('disabled', !item.enabled);
    element.classList.toggle('bold', item.bold);
    if (control) {
      control.disabled = !item.enabled;
      if (item.field) control.dataset.field = item.field;
    }
    if (item.visible) element.title = toolTip(model, item);
    switch (item.kind) {
      case 'spin':
        if (document.activeElement !== control || control.value === '') control.value = shownValue(item);
        else if (Number(control.value) !== item.value) control.value = shownValue(item);
        break;
      case 'check':
        control.checked = item.value !== 0;
        shown.caption.textContent = item.text;
        break;
      case 'popup': {
        const texts = item.entries || [];
        const same = control.options.length === texts.length &&
                     texts.every((t, i) => control.options[i].text === t);
        if (!same) {
          control.textContent = '';
          texts.forEach((t, i) => control.add(new Option(t, String(i))));
        }
        control.selectedIndex = item.active;
        break;
      }
      case 'button': control.textContent = item.text; break;
      case 'text': element.textContent = item.text; break;
      case 'edit': control.value = item.text; break;
      default: break;
    }
  }
}
