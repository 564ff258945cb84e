// The plug-in's own dialog in the page: every item of the dialog manager's model (dialog_wire.h)
// at its rectangle, as the studio shows it, with the studio's pictures and tooltips (which
// picture and what tooltip the model says, the host's rules for both front ends). The items
// only send user actions; what they show always comes from the next model.
'use strict';

function shownValue(item) { return item.value.toFixed(Math.max(0, Math.min(10, item.decimals))); }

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
    for (const item of model.items) this.update(item);
    if (this.accept) {
      this.accept.hidden = !model.accept;
      if (model.accept) this.place(this.accept, model.accept.rect);
    }
    this.box.dataset.page = String(model.page);
  }

  build(model) {
    this.box.textContent = '';
    this.elements.clear();
    this.box.style.width = model.width + 'px';
    this.box.style.height = model.height + 'px';
    this.box.setAttribute('aria-label', model.title);
    document.getElementById('dialog-title').textContent = model.title;
    for (const item of model.items) {
      const made = this.make(item);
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

  make(item) {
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
        if (item.picture) {
          const img = document.createElement('img');
          img.src = 'icons/' + item.picture + '.png';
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

  update(item) {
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
    if (item.visible) element.title = item.tooltip;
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
