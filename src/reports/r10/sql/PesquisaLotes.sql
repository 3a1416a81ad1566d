select 0 SEL       ,l.sequencia "Sequência"      ,'( '||l.sequencia||' )'||korva_pec.pkg_lote_abate.nome_pecuarista_lote(l.id_lote_abate)||' - '||korva_pec.pkg_lote_abate.propriedade_rural_lote(l.id_lote_abate) "Propriedade Rural"    from korva_pec.lote_abate l       ,korva_pec.ordem_compra_gado o  where l.id_ordem_compra_gado = o.id_ordem_compra_gado    and o.codigo_empresa = 
   and l.data =  
   and not exists (select 1 from korva.clausula_in c where c.chave = 4 and c.numero = l.sequencia) 
 order by l.sequencia 
